// The products of the local copy, folded for search and sorted by name once, kept in memory until
// the products table changes (in this tab or another: Dexie reports both). A keystroke then costs
// a scan of prepared texts instead of reading and folding the whole catalogue again.

import Dexie from "dexie";
import type { Product } from "@/shared/records";
import { OFFLINE_DB_NAME, type OfflineDb } from "./db";
import { byName, foldAccents } from "./fold";

export interface IndexedProduct {
  product: Product;
  // The folded name and SKU and the barcode, in one text so a keystroke makes one comparison.
  haystack: string;
}

// Never typed in a search, so a match never spans two fields.
const SEPARATOR = "\u0000";

const PRODUCTS_PART = `idb://${OFFLINE_DB_NAME}/products/`;
const built = new WeakMap<OfflineDb, Promise<IndexedProduct[]>>();
let generation = 0;
let listening = false;

function listen(): void {
  if (listening) return;
  listening = true;
  Dexie.on("storagemutated", (parts) => {
    if (Object.keys(parts).some((part) => part.startsWith(PRODUCTS_PART))) generation += 1;
  });
}

const generations = new WeakMap<OfflineDb, number>();

export function productIndex(db: OfflineDb): Promise<IndexedProduct[]> {
  listen();
  const cached = built.get(db);
  if (cached && generations.get(db) === generation) return cached;
  const building = db.products.toArray().then((products) =>
    products
      .sort(byName)
      .map((product) => ({ product, haystack: [foldAccents(product.name), foldAccents(product.sku), product.barcode ?? ""].join(SEPARATOR) })),
  );
  built.set(db, building);
  generations.set(db, generation);
  building.catch(() => built.delete(db));
  return building;
}
