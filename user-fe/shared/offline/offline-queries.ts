// The counter's catalogue read from the local copy, with the effect of the commands that the copy
// does not reflect yet. Shapes are the server's, so the screens never tell the two apart.

import type { CapturePoint, Customer, Product, ProductItem } from "@/shared/records";
import type { OfflineDb } from "./db";
import { byName, foldAccents } from "./fold";
import { localDeltas, type LocalDeltas } from "./local-deltas";
import { productIndex } from "./product-index";
import type { OfflineAttribute, OfflineCustomer, OfflineUnit } from "./records";
import type { SellerOption } from "./sources";

export const LOCAL_PRODUCT_LIMIT = 50;
export const LOCAL_UNIT_SEARCH_LIMIT = 50;
export const LOCAL_CUSTOMER_LIMIT = 20;
export const LOCAL_NAME_SEARCH_LIMIT = 20;
const MIN_DOCUMENT_DIGITS = 3;

const serveProduct = (product: Product): Product => ({ ...product, images: [], customProperties: [] });

function withDelta(product: Product, deltas: LocalDeltas, round: boolean): Product {
  const delta = deltas.deltas.get(product.id);
  if (delta === undefined) return product;
  const stock = product.stock + delta;
  return { ...product, stock: round ? Math.round(stock * 1000) / 1000 : stock };
}

export async function searchLocalProducts(db: OfflineDb, search?: string | null, barcode?: string | null): Promise<Product[]> {
  const deltas = await localDeltas(db);
  if (barcode) {
    // Activity and stock are the counter's to check for a scanned code.
    const product = await db.products.where("barcode").equals(barcode).first();
    return product && product.type === "product" ? [serveProduct(withDelta(product, deltas, true))] : [];
  }
  const q = foldAccents(search).trim();
  // The index is sorted by name: the first matches that can be sold are the answer.
  const found: Product[] = [];
  // The index holds only products a search may offer; what is left is the text and the stock.
  for (const entry of (await productIndex(db)).matching(q)) {
    const product = withDelta(entry.product, deltas, true);
    if (product.stock <= 0 && product.trackingType !== "none") continue;
    found.push(serveProduct(product));
    if (found.length === LOCAL_PRODUCT_LIMIT) break;
  }
  return found;
}

// For the manual stock entry: stock is shown as it stands, even at zero or below.
export async function searchLocalProductsByName(db: OfflineDb, search: string, limit = LOCAL_NAME_SEARCH_LIMIT): Promise<Product[]> {
  const deltas = await localDeltas(db);
  const q = foldAccents(search).trim();
  const found: Product[] = [];
  for (const entry of (await productIndex(db)).matching(q)) {
    if (found.length === limit) break;
    found.push(serveProduct(withDelta(entry.product, deltas, false)));
  }
  return found;
}

// A unit in the server's shape; its values carry only what the counter reads.
export function serveUnit(unit: OfflineUnit): ProductItem {
  return {
    id: unit.id,
    productId: unit.productId,
    status: unit.status,
    attributeValues: (unit.attributes ?? []).map((attribute) => ({
      id: unit.id + ":" + attribute.attributeId,
      itemId: unit.id,
      attributeId: attribute.attributeId,
      value: attribute.value,
      attribute: { id: attribute.attributeId, name: attribute.name },
    })),
  } as unknown as ProductItem;
}

async function availableUnits(db: OfflineDb, productId: string): Promise<OfflineUnit[]> {
  const { taken, added } = await localDeltas(db);
  const stored = (await db.productItems.where("productId").equals(productId).toArray()).filter((unit) => unit.status === "available" && !taken.has(unit.id));
  const listed = new Set(stored.map((unit) => unit.id));
  const fresh = added.filter((unit) => unit.productId === productId && !listed.has(unit.id) && !taken.has(unit.id));
  return [...stored, ...fresh];
}

export async function listLocalUnits(db: OfflineDb, productId: string, pageSize: number) {
  const units = await availableUnits(db, productId);
  return { data: units.slice(0, pageSize).map(serveUnit), total: units.length, page: 1, perPage: pageSize };
}

export async function searchLocalUnits(db: OfflineDb, productId: string, text: string): Promise<ProductItem[]> {
  const q = foldAccents(text).trim();
  return (await availableUnits(db, productId))
    .filter((unit) => q === "" || (unit.attributes ?? []).some((attribute) => foldAccents(attribute.value).includes(q)))
    .slice(0, LOCAL_UNIT_SEARCH_LIMIT)
    .map(serveUnit);
}

// A customer quick-created here lacks the fields the server adds; they take their empty values.
export const serveCustomer = (customer: OfflineCustomer): Customer => ({
  address: null,
  archivedAt: null,
  archivedBy: null,
  purchases: 0,
  totalSpent: 0,
  lastPurchase: null,
  ...customer,
});

// Phones are not searched offline; documents only from 3 digits, so "12" finds names alone.
export async function searchLocalCustomers(db: OfflineDb, text: string): Promise<Customer[]> {
  const q = foldAccents(text).trim();
  if (q === "") return [];
  const digits = text.replace(/\D/g, "");
  return (await db.customers.toArray())
    .filter((customer) => customer.active !== false)
    .filter((customer) => foldAccents(customer.name).includes(q) || (digits.length >= MIN_DOCUMENT_DIGITS && (customer.document ?? "").includes(digits)))
    .sort(byName)
    .slice(0, LOCAL_CUSTOMER_LIMIT)
    .map(serveCustomer);
}

export async function listLocalSellers(db: OfflineDb): Promise<SellerOption[]> {
  return (await db.people.toArray())
    .filter((person) => person.active && person.isSeller)
    .sort(byName)
    .map((person) => ({ id: person.id, name: person.name, maxDiscountPercent: person.maxDiscountPercent ?? null }));
}

export async function listLocalAttributes(db: OfflineDb, categoryName: string | null, capturePoint: CapturePoint): Promise<Array<OfflineAttribute & { active: true }>> {
  return (await db.attributes.toArray())
    .filter((attribute) => attribute.capturePoint === capturePoint)
    .filter((attribute) => attribute.scope === "global" || (attribute.scope === "category" && !!categoryName && attribute.categoryName === categoryName))
    .sort(byName)
    .map((attribute) => ({ ...attribute, active: true as const }));
}
