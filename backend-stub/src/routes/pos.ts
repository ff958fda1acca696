// The counter's catalogue: a barcode lookup for the scanner, a search as the cashier types, and
// the day's best sellers when the search box is empty.

import type { RequestContext, RouteDefinition } from "../context.js";
import { json } from "../reply.js";
import type { Product } from "../records.js";
import { shopDay, shopToday } from "../shop-day.js";

const MAX_RESULTS = 50;

function foldText(text: string | null | undefined): string {
  return (text ?? "").normalize("NFD").replace(/\p{M}/gu, "").toLowerCase();
}

// Folding every name on every keystroke would dominate a 50,000-product search.
const foldedNames = new WeakMap<Product, { name: string; sku: string; source: string }>();
function folded(product: Product): { name: string; sku: string } {
  const cached = foldedNames.get(product);
  const source = product.name + "\u0000" + product.sku;
  if (cached && cached.source === source) return cached;
  const entry = { name: foldText(product.name), sku: foldText(product.sku), source };
  foldedNames.set(product, entry);
  return entry;
}

const byName = (a: Product, b: Product) => a.name.localeCompare(b.name, "pt-BR");

function toPosProduct({ storeId: _store, ...product }: Product) {
  return { customProperties: [], ...product };
}

function sellable(ctx: RequestContext): Product[] {
  return ctx.state.products.filter((product) => product.storeId === ctx.store?.id && product.active);
}

function bestSellersToday(ctx: RequestContext, products: Product[]): Product[] {
  const today = shopToday();
  const sold = new Map<string, number>();
  for (const sale of ctx.state.sales) {
    if (sale.status === "cancelada" || sale.storeId !== ctx.store?.id) continue;
    if (shopDay(sale.date) !== today) continue;
    for (const line of sale.items) sold.set(line.productId, (sold.get(line.productId) ?? 0) + line.quantity);
  }
  const ranked = products.filter((product) => sold.has(product.id)).sort((a, b) => sold.get(b.id)! - sold.get(a.id)! || byName(a, b));
  // A quiet morning still shows something to tap: the rest of the catalogue by name follows.
  const rest = products.filter((product) => !sold.has(product.id)).sort(byName);
  return [...ranked, ...rest].slice(0, MAX_RESULTS);
}

function search(products: Product[], text: string): Product[] {
  const q = foldText(text.trim());
  const found: Product[] = [];
  for (const product of products) {
    const names = folded(product);
    if (names.name.includes(q) || names.sku.includes(q) || product.barcode.includes(text.trim())) found.push(product);
  }
  return found.sort(byName).slice(0, MAX_RESULTS);
}

export const posRoutes: RouteDefinition[] = [
  {
    method: "GET",
    path: "/pos/products",
    handler: (ctx) => {
      const barcode = ctx.query.get("barcode")?.trim() ?? "";
      const text = ctx.query.get("search")?.trim() ?? "";
      const products = sellable(ctx);
      if (barcode !== "") {
        const match = products.find((product) => product.barcode === barcode);
        return json(match ? [toPosProduct(match)] : []);
      }
      const list = text === "" ? bestSellersToday(ctx, products) : search(products, text);
      return json(list.map(toPosProduct));
    },
  },
];
