// The sales newest first, each with its instant and the shop's day read once, kept as sales are
// added: the sales list, the year's report and the dashboard's latest sales take a store's page
// from it instead of sorting a year of sales and reading each one's calendar on every request.
// Each read checks that the sales are the ones it holds (the seeds and tests replace or rewrite
// them directly); when not, it is built again.

import { shopDay } from "../shop-day.js";
import type { StubSale } from "./records.js";

export interface IndexedSale {
  sale: StubSale;
  /** The instant of the sale, in milliseconds. */
  at: number;
  /** The shop's day of the sale ("YYYY-MM-DD"). */
  day: string;
}

interface Held extends IndexedSale {
  /** Where the sale is in the list, and its date, as they were when it was indexed. */
  position: number;
  date: string;
}

interface SalesIndex {
  /** How many sales of the list it holds: the first ones, in the list's order. */
  held: number;
  /** Newest first; sales of the same instant in the list's order. */
  newestFirst: Held[];
}

const indexes = new WeakMap<StubSale[], SalesIndex>();

const indexed = (sale: StubSale, position: number): Held => ({ sale, position, date: sale.date, at: Date.parse(sale.date), day: shopDay(sale.date) });

function build(sales: StubSale[]): SalesIndex {
  const newestFirst = sales.map(indexed).sort((a, b) => b.at - a.at);
  return { held: sales.length, newestFirst };
}

// Where a sale goes: after every sale at least as new as it, so one added later comes after the
// ones of its instant, as a stable sort puts it.
function place(newestFirst: Held[], entry: Held): void {
  let low = 0;
  let high = newestFirst.length;
  while (low < high) {
    const middle = (low + high) >>> 1;
    if (newestFirst[middle]!.at >= entry.at) low = middle + 1;
    else high = middle;
  }
  newestFirst.splice(low, 0, entry);
}

// The index still describes the first `held` sales: the same records with the same instants.
function holds(index: SalesIndex, sales: StubSale[]): boolean {
  return sales.length >= index.held && index.newestFirst.every((entry) => sales[entry.position] === entry.sale && entry.sale.date === entry.date);
}

/** Every sale of the list, newest first (those of one instant in the list's order). */
export function salesNewestFirst(sales: StubSale[]): readonly IndexedSale[] {
  let index = indexes.get(sales);
  if (index === undefined || !holds(index, sales)) {
    index = build(sales);
    indexes.set(sales, index);
  }
  for (; index.held < sales.length; index.held += 1) place(index.newestFirst, indexed(sales[index.held]!, index.held));
  return index.newestFirst;
}
