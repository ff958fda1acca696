// Products from a sheet. A product matches by its SKU and, without one, by its barcode. Every
// field goes through the product form's own checks; the stock enters only a new product, as an
// initial-stock entry. A category the catalogue lacks is created at the commit.

import { barcodeOwner, barcodeTakenMessage } from "../catalogue/barcode.js";
import { applyProductBody, NAME_REQUIRED_MESSAGE } from "../catalogue/product-body.js";
import { moveToTypedStock } from "../catalogue/stock-movement.js";
import { newId, type Body } from "../fields.js";
import type { Product } from "../records.js";
import { readActive, readCents, readThousandths } from "./cells.js";
import { noteRefusal, RowCells, SheetKeys, type RowPlan } from "./plan.js";
import type { ImportRun } from "./run.js";
import type { CatalogueState } from "../catalogue/records.js";
import type { RequestOf } from "../request.js";
import type { StockMovementRecord } from "../inventory/movements.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { products: Product[]; catalogue: CatalogueState; stockMovements: StockMovementRecord[] };

const DEFAULT_CATEGORY = "Geral";
const BARCODE_SHAPE = /^(\d{8}|\d{12,14})$/;

function newProduct(storeId: string): Product {
  return {
    id: newId("prod"), storeId, name: "", sku: "", barcode: "", description: "", type: "product", trackingType: "aggregate",
    price: 0, cost: null, stock: 0, minStock: 0, active: true, category: "", unit: "UN", ncm: "", cfop: "", origin: 0, csosn: "", images: [],
  };
}

// The product body of the row: only the fields imported with a value, so the rest stays as it is.
function bodyOf(cells: RowCells, creating: boolean): Body {
  const body: Body = {};
  for (const field of ["name", "sku", "description", "cst", "csosn", "cfop"]) if (cells.has(field)) body[field] = cells.text(field);
  if (cells.has("barcode")) {
    const barcode = cells.text("barcode");
    if (BARCODE_SHAPE.test(barcode)) body.barcode = barcode;
    else cells.error(`Código de barras inválido (${barcode}): use 8, 12, 13 ou 14 dígitos.`);
  }
  if (cells.has("ncm")) body.ncm = cells.text("ncm").replace(/\./g, "");
  if (cells.has("category")) body.category = cells.text("category");
  else if (creating) body.category = DEFAULT_CATEGORY;
  if (cells.has("unit")) body.unit = cells.text("unit").toUpperCase();
  const price = cells.read("price", readCents, "Preço de venda");
  if (price !== undefined) body.price = price / 100;
  const cost = cells.read("cost", readCents, "Preço de custo");
  if (cost !== undefined) body.cost = cost / 100;
  const minStock = cells.read("minStock", readThousandths, "Estoque mínimo");
  if (minStock !== undefined) body.minStock = minStock / 1000;
  if (cells.has("origin")) {
    const origin = cells.text("origin");
    if (/^[0-8]$/.test(origin)) body.origin = Number(origin);
    else cells.error(`Origem da mercadoria: use um número de 0 a 8 (${origin}).`);
  }
  const active = cells.read("active", readActive, "Situação");
  if (active !== undefined) body.active = active;
  return body;
}

export function planProducts(ctx: RequestOf<State>, run: ImportRun): RowPlan[] {
  const storeId = ctx.store!.id;
  const products = ctx.state.products.filter((product) => product.storeId === storeId);
  const bySku = new Map(products.filter((product) => product.sku !== "").map((product) => [product.sku, product]));
  const byBarcode = new Map(products.filter((product) => product.barcode !== "").map((product) => [product.barcode, product]));
  const keys = new SheetKeys();

  return run.rows.map((cells) => {
    const sku = cells.text("sku");
    const barcode = cells.text("barcode");
    const key = sku !== "" ? sku : barcode;
    const label = cells.text("name") || key;
    if (key === "") cells.error("Informe o SKU ou o código de barras.");
    const repeatedSku = sku === "" ? undefined : keys.repeatOf("sku:" + sku, cells.row.line);
    if (repeatedSku !== undefined) cells.error(`SKU repetido na planilha (linha ${repeatedSku}).`);
    // A barcode names one product, whatever the SKUs of the rows that carry it.
    const repeatedBarcode = barcode === "" ? undefined : keys.repeatOf("ean:" + barcode, cells.row.line);
    if (repeatedBarcode !== undefined) cells.error(`Código de barras repetido na planilha (linha ${repeatedBarcode}).`);
    const existing = sku !== "" ? bySku.get(sku) : byBarcode.get(barcode);
    const owner = barcodeOwner(products, storeId, barcode, existing);
    if (owner) cells.error(barcodeTakenMessage(owner));

    if (existing && !run.options.updateExisting) {
      cells.note("Já cadastrado: marque Atualizar existentes para mudar.");
      return cells.verdict("skip", existing.name, key);
    }
    const body = bodyOf(cells, !existing);
    if (existing) {
      // One product found by the SKU of a row and the barcode of another: only the first row writes it.
      const first = keys.repeatOf("id:" + existing.id, cells.row.line);
      if (first !== undefined) cells.error(`Este produto já está na linha ${first} da planilha.`);
      if (cells.has("stock")) cells.warn("Estoque não muda em produto que já existe: use a conferência de estoque.");
      const changed = structuredClone(existing);
      noteRefusal(cells, () => applyProductBody(ctx, changed, body, false));
      return cells.verdict("update", changed.name, key, () => Object.assign(existing, changed));
    }
    // A product without a SKU of its own is known by its barcode.
    if (sku === "" && barcode !== "") body.sku = barcode;
    const stock = cells.read("stock", readThousandths, "Estoque");
    if (stock !== undefined) body.stock = stock / 1000;
    if (!cells.has("name")) cells.error(NAME_REQUIRED_MESSAGE);
    const product = newProduct(storeId);
    let typedStock: number | undefined;
    noteRefusal(cells, () => {
      typedStock = applyProductBody(ctx, product, body, true);
    });
    return cells.verdict("create", product.name || label, key, () => {
      product.category = categoryNamed(ctx, product.category);
      ctx.state.products.push(product);
      moveToTypedStock(ctx, product, typedStock, true);
    });
  });
}

// The catalogue's category of that name (in any case), created when there is none.
function categoryNamed(ctx: RequestOf<State>, name: string): string {
  const storeId = ctx.store!.id;
  const categories = ctx.state.catalogue.categories;
  const found = categories.find((category) => category.storeId === storeId && category.name.toLowerCase() === name.toLowerCase());
  if (found || name === "") return found?.name ?? name;
  categories.push({ id: newId("cat"), storeId, name, description: "", createdAt: new Date().toISOString() });
  return name;
}
