// The products of the local copy that a search may offer (active, and goods: services are never
// offered offline), folded for search and sorted by name once, kept in memory until the products
// table changes. A keystroke then costs a scan of prepared texts, and touches a product record only
// when its text matches: checking each record's fields on every keystroke cost more than the scan.

import type { Product } from "@/shared/records";
import { byName, foldAccents } from "./fold";
import { tableCache } from "./table-cache";

export interface IndexedProduct {
  product: Product;
  // The folded name and SKU and the barcode, in one text so a keystroke makes one comparison.
  haystack: string;
}

// Never typed in a search, so a match never spans two fields.
const SEPARATOR = "\u0000";

export const productIndex = tableCache(["products"], async (db): Promise<IndexedProduct[]> =>
  (await db.products.toArray())
    .filter((product) => product.active && product.type === "product")
    .sort(byName)
    .map((product) => ({ product, haystack: [foldAccents(product.name), foldAccents(product.sku), product.barcode ?? ""].join(SEPARATOR) })),
);
