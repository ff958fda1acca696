// The sales newest first, each with its instant and the shop's day read once, kept as sales are
// added: the sales list, the year's report and the dashboard's latest sales take a store's page
// from it instead of sorting a year of sales and reading each one's calendar on every request.
// A sale's date and store never change once it is recorded; the seeds and tests replace the list
// or cut it, which each read notices (the list's first and last sales held are no longer where they
// were), and the index is built again. A read touches only its own page's sales: walking a year of
// sale records took most of an answer, the index's own entries a fraction of it.

import { shopDay } from "../shop-day.js";
import type { StubSale } from "./records.js";

export interface IndexedSale {
  sale: StubSale;
  /** Where the sale is in the list. */
  position: number;
  storeId: string;
  /** The instant of the sale, in milliseconds. */
  at: number;
  /** The shop's day of the sale ("YYYY-MM-DD"). */
  day: string;
}

interface SalesIndex {
  /** How many sales of the list it holds: the first ones, in the list's order. */
  held: number;
  first: StubSale | undefined;
  last: StubSale | undefined;
  /** Newest first; sales of the same instant in the list's order. */
  newestFirst: IndexedSale[];
}

const indexes = new WeakMap<StubSale[], SalesIndex>();

const indexed = (sale: StubSale, position: number): IndexedSale => ({ sale, position, storeId: sale.storeId, at: Date.parse(sale.date), day: shopDay(sale.date) });

function build(sales: StubSale[]): SalesIndex {
  const newestFirst = sales.map(indexed).sort((a, b) => b.at - a.at);
  return { held: sales.length, first: sales[0], last: sales.at(-1), newestFirst };
}

// Where a sale goes: after every sale at least as new as it, so one added later comes after the
// ones of its instant, as a stable sort puts it.
function place(newestFirst: IndexedSale[], entry: IndexedSale): void {
  let low = 0;
  let high = newestFirst.length;
  while (low < high) {
    const middle = (low + high) >>> 1;
    if (newestFirst[middle]!.at >= entry.at) low = middle + 1;
    else high = middle;
  }
  newestFirst.splice(low, 0, entry);
}

// The list still begins with the sales the index holds.
function holds(index: SalesIndex, sales: StubSale[]): boolean {
  return sales.length >= index.held && sales[0] === index.first && sales[index.held - 1] === index.last;
}

/** Every sale of the list, newest first (those of one instant in the list's order). */
export function salesNewestFirst(sales: StubSale[]): readonly IndexedSale[] {
  let index = indexes.get(sales);
  if (index === undefined || !holds(index, sales)) {
    index = build(sales);
    indexes.set(sales, index);
  }
  for (; index.held < sales.length; index.held += 1) place(index.newestFirst, indexed(sales[index.held]!, index.held));
  index.last = sales.at(-1);
  return index.newestFirst;
}

// The first entry, newest first, for which `past` holds (it holds from some entry on).
function firstWhere(newestFirst: readonly IndexedSale[], past: (entry: IndexedSale) => boolean): number {
  let low = 0;
  let high = newestFirst.length;
  while (low < high) {
    const middle = (low + high) >>> 1;
    if (past(newestFirst[middle]!)) high = middle;
    else low = middle + 1;
  }
  return low;
}

/** The sales of the list made from `from` to `to` (instants in milliseconds, both included), newest first. */
export function salesBetween(sales: StubSale[], from: number, to: number): readonly IndexedSale[] {
  const newestFirst = salesNewestFirst(sales);
  return newestFirst.slice(firstWhere(newestFirst, (entry) => entry.at <= to), firstWhere(newestFirst, (entry) => entry.at < from));
}
