// The products of the local copy that a search may offer (active, and goods: services are never
// offered offline), folded for search and sorted by name once, kept in memory until the products
// table changes. A keystroke then costs one native text search through all the prepared texts at
// once, and touches a product only where its text matches: walking 50,000 texts one by one in
// script cost several milliseconds a key, more than a frame on a busy computer.

import type { Product } from "@/shared/records";
import type { OfflineDb } from "./db";
import { byName, foldAccents } from "./fold";
import { mergeSortedRuns } from "./sliced-merge";
import { tableCache } from "./table-cache";

export interface IndexedProduct {
  product: Product;
  // The folded name and SKU and the barcode, in one text so a keystroke makes one comparison.
  haystack: string;
}

// Neither is ever typed in a search, so a match never spans two fields nor two products.
const FIELD_SEPARATOR = "\u0000";
const PRODUCT_SEPARATOR = "\u0001";

export class ProductIndex {
  // Every product's text in name order, and where each one starts in it.
  private readonly texts: string;
  private readonly starts: Int32Array;

  constructor(readonly entries: readonly IndexedProduct[]) {
    this.starts = new Int32Array(entries.length);
    let offset = 0;
    entries.forEach((entry, index) => {
      this.starts[index] = offset;
      offset += entry.haystack.length + PRODUCT_SEPARATOR.length;
    });
    this.texts = entries.map((entry) => entry.haystack).join(PRODUCT_SEPARATOR);
  }

  // The products whose text contains the folded query, in name order; all of them for "".
  *matching(q: string): Generator<IndexedProduct> {
    if (q === "") {
      yield* this.entries;
      return;
    }
    let from = 0;
    for (;;) {
      const at = this.texts.indexOf(q, from);
      if (at < 0) return;
      const index = this.entryAt(at);
      yield this.entries[index]!;
      if (index + 1 >= this.entries.length) return;
      from = this.starts[index + 1]!;
    }
  }

  // The last product starting at or before the offset.
  private entryAt(offset: number): number {
    let low = 0;
    let high = this.starts.length - 1;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (this.starts[middle]! <= offset) low = middle;
      else high = middle - 1;
    }
    return low;
  }
}

const READ_PAGE = 1_000;

const offered = (product: Product) => product.active && product.type === "product";
const indexed = (product: Product): IndexedProduct => ({ product, haystack: [foldAccents(product.name), foldAccents(product.sku), product.barcode ?? ""].join(FIELD_SEPARATOR) });
const byProductName = (a: IndexedProduct, b: IndexedProduct) => byName(a.product, b.product);

// Read, folded and sorted a page at a time, then merged in slices: built in one piece, a catalogue
// of 200,000 products held the page's main thread for seconds at the end of every pull that
// changed it, and the counter stopped answering meanwhile. The order is the one a stable sort of
// the whole table by name gives.
export async function buildProductIndex(db: OfflineDb, pageSize = READ_PAGE): Promise<ProductIndex> {
  const runs: IndexedProduct[][] = [];
  let after: string | null = null;
  for (;;) {
    const page: Product[] = await (after === null ? db.products.orderBy(":id") : db.products.where(":id").above(after)).limit(pageSize).toArray();
    if (page.length === 0) break;
    after = page.at(-1)!.id;
    // Each page's read is answered in a task of its own: input and rendering come in between.
    runs.push(page.filter(offered).map(indexed).sort(byProductName));
    if (page.length < pageSize) break;
  }
  return new ProductIndex(await mergeSortedRuns(runs, byProductName));
}

export const productIndex = tableCache(["products"], (db) => buildProductIndex(db));
