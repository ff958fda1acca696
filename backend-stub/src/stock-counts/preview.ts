// The balance of a count, computed from its reads against the stock as it is now. The apply
// computes it again rather than trusting the page's copy, so it always balances the latest reads.

import type { StubStockCount } from "./records.js";
import { scopeProducts, unitLabel, unitsOf } from "./scope.js";
import type { StubSale } from "../sales/records.js";
import type { Product } from "../records.js";
import type { CatalogueState } from "../catalogue/records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { products: Product[]; catalogue: CatalogueState; sales: StubSale[] };

interface PreviewLine {
  productId: string;
  productName: string;
  productSku: string;
  trackingType: string;
  system: number;
  counted: number;
  difference: number;
  read: boolean;
}

interface PreviewUnit {
  itemId: string;
  productId: string;
  productName: string;
  label: string;
  status: string;
  saleId: string | null;
}

export interface StockCountPreview {
  unread: { productId: string; productName: string }[];
  lines: PreviewLine[];
  units: { missing: PreviewUnit[]; surplus: PreviewUnit[]; sold: PreviewUnit[] };
}

const round3 = (value: number) => Math.round(value * 1000) / 1000;

function saleOfUnit(state: State, storeId: string, itemId: string): string | null {
  const sale = state.sales.find((candidate) => candidate.storeId === storeId && candidate.items.some((item) => item.itemId === itemId));
  return sale?.id ?? null;
}

export function computePreview(state: State, count: StubStockCount): StockCountPreview {
  const preview: StockCountPreview = { unread: [], lines: [], units: { missing: [], surplus: [], sold: [] } };
  for (const product of scopeProducts(state, count)) {
    const reads = count.reads.filter((read) => read.productId === product.id);
    const read = reads.length > 0;
    // Unread lists what the apply will zero; a serialized product's units are decided one by one
    // among the missing ones instead, so it never lands here.
    if (!read && product.trackingType !== "serialized") preview.unread.push({ productId: product.id, productName: product.name });
    let counted: number;
    if (product.trackingType === "serialized") {
      const readIds = new Set(reads.map((entry) => entry.itemId));
      const units = unitsOf(state, product);
      const unit = (item: (typeof units)[number]): PreviewUnit => ({
        itemId: item.id,
        productId: product.id,
        productName: product.name,
        label: unitLabel(item),
        status: item.status,
        saleId: item.status === "sold" ? saleOfUnit(state, product.storeId, item.id) : null,
      });
      for (const item of units) {
        if (item.status === "available" && !readIds.has(item.id)) preview.units.missing.push(unit(item));
        else if (readIds.has(item.id) && item.status === "sold") preview.units.sold.push(unit(item));
        else if (readIds.has(item.id) && item.status !== "available") preview.units.surplus.push(unit(item));
      }
      counted = units.filter((item) => readIds.has(item.id) && item.status !== "sold").length;
    } else {
      counted = round3(reads.reduce((sum, entry) => sum + entry.quantity, 0));
    }
    preview.lines.push({
      productId: product.id,
      productName: product.name,
      productSku: product.sku,
      trackingType: product.trackingType,
      system: product.stock,
      counted,
      difference: round3(counted - product.stock),
      read,
    });
  }
  return preview;
}
