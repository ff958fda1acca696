// What a count covers and what a code read on the shelf names: a product by its barcode or SKU,
// or one serialized unit by the value of one of its entry properties (IMEI, serial number).

import { HttpError } from "../errors.js";
import type { StubProductItem, CatalogueState } from "../catalogue/records.js";
import type { StubStockCount } from "./records.js";
import type { Product } from "../records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { products: Product[]; catalogue: CatalogueState };

const CODE_NOT_FOUND_MESSAGE = "Nenhum produto ou unidade com este código de barras, SKU ou IMEI.";
const OUT_OF_SCOPE_MESSAGE = "Produto fora do escopo desta conferência.";
const SERIALIZED_NEEDS_UNIT_MESSAGE = "Produto serializado: leia o IMEI ou o número de série da unidade.";

function countsStock(product: Product): boolean {
  return product.type !== "service" && product.trackingType !== "none";
}

/** Active goods that keep stock, of the count's category when it has one. */
export function scopeProducts(state: State, count: StubStockCount): Product[] {
  return state.products.filter(
    (product) =>
      product.storeId === count.storeId &&
      product.active &&
      countsStock(product) &&
      (count.categoryName === null || product.category === count.categoryName),
  );
}

export function unitsOf(state: State, product: Product): StubProductItem[] {
  return state.catalogue.items.filter((item) => item.productId === product.id && item.storeId === product.storeId);
}

export function unitLabel(item: StubProductItem): string {
  return item.attributeValues.find((value) => value.value.trim() !== "")?.value ?? item.id;
}

export interface ResolvedRead {
  product: Product;
  item: StubProductItem | null;
}

const joinedNames = (names: string[]) => (names.length <= 2 ? names.join(" e ") : `${names.slice(0, -1).join(", ")} e ${names.at(-1)}`);

function sharedCodeMessage(code: string, products: Product[]): string {
  return `O código ${code} é de mais de um produto: ${joinedNames(products.map((product) => product.name))}. Corrija o cadastro para que cada código seja de um só produto e leia de novo.`;
}

// A code two products share names neither: crediting the first would leave the other to be zeroed.
function productByCode(products: Product[], code: string): Product | undefined {
  const byBarcode = products.filter((product) => product.barcode !== "" && product.barcode === code);
  const matches = byBarcode.length > 0 ? byBarcode : products.filter((product) => product.sku !== "" && product.sku.toLowerCase() === code.toLowerCase());
  if (matches.length > 1) throw new HttpError(422, sharedCodeMessage(code, matches));
  return matches[0];
}

export function resolveCode(state: State, count: StubStockCount, code: string): ResolvedRead {
  const products = state.products.filter((product) => product.storeId === count.storeId);
  const byCode = productByCode(products, code);
  let resolved: ResolvedRead | null = byCode ? { product: byCode, item: null } : null;
  if (!resolved) {
    const wanted = code.toLowerCase();
    const item = state.catalogue.items.find((candidate) => candidate.storeId === count.storeId && candidate.attributeValues.some((value) => value.value.trim().toLowerCase() === wanted));
    const product = item && products.find((candidate) => candidate.id === item.productId);
    if (item && product) resolved = { product, item };
  }
  if (!resolved) throw new HttpError(404, CODE_NOT_FOUND_MESSAGE);
  if (!scopeProducts(state, count).includes(resolved.product)) throw new HttpError(422, OUT_OF_SCOPE_MESSAGE);
  if (resolved.product.trackingType === "serialized" && resolved.item === null) throw new HttpError(422, SERIALIZED_NEEDS_UNIT_MESSAGE);
  return resolved;
}
