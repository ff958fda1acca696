// What the margin report sums, kept per store and shop day, so that a year's report adds up a
// year of days instead of reading 30,000 sales' lines on every request. A day's sums are made
// again from its sales when one of them changes: a sale added to the list (whichever route, sync
// command or seed records it), or, after a request that writes, a sale whose cancellation came or
// went; the list replaced or cut starts them all over, as the sales index does. A sale's lines,
// date and store never change once it is recorded. A period's first and last days, when it holds
// only part of them, are summed from their lines.

import type { StubSale } from "../sales/records.js";
import { salesBetween, type IndexedSale } from "../sales/sales-index.js";
import { endOfShopDay, shopDay, startOfShopDay } from "../shop-day.js";
import { stateWrites } from "../state-writes.js";
import type { Period } from "./period.js";
import { cents, netLineCents } from "./sales-figures.js";

/** One product's lines: quantity in thousandths, amounts in centavos, and its first line. */
export interface ProductSums {
  /** The first line's sale, by its place in the list, and the line's place in that sale. */
  position: number;
  line: number;
  /** The product's name on its first line. */
  label: string;
  quantity: number;
  revenue: number;
  cost: number;
}

/** A shop day's finished sales of one store, by product id: lines whose cost was known when sold, and the others. */
export interface DaySums {
  day: string;
  withCost: Map<string, ProductSums>;
  withoutCost: Map<string, ProductSums>;
}

const isFinished = (sale: StubSale) => sale.status !== "cancelada";

function add(sums: Map<string, ProductSums>, productId: string, line: Omit<ProductSums, "quantity" | "revenue" | "cost">, quantity: number, revenue: number, cost: number) {
  const kept = sums.get(productId);
  if (kept === undefined) {
    sums.set(productId, { ...line, quantity, revenue, cost });
    return;
  }
  kept.quantity += quantity;
  kept.revenue += revenue;
  kept.cost += cost;
  if (line.position < kept.position || (line.position === kept.position && line.line < kept.line)) Object.assign(kept, line);
}

/** The lines of these sales (all of one day), summed by product. */
function sumLines(day: string, entries: readonly IndexedSale[]): DaySums {
  const sums: DaySums = { day, withCost: new Map(), withoutCost: new Map() };
  for (const { sale, position } of entries) {
    const net = netLineCents(sale);
    sale.items.forEach((item, line) => {
      const unitCost = item.unitCost ?? null;
      const first = { position, line, label: item.productName };
      const quantity = Math.round(item.quantity * 1000);
      if (unitCost === null) add(sums.withoutCost, item.productId, first, quantity, net[line]!, 0);
      else add(sums.withCost, item.productId, first, quantity, net[line]!, cents(item.quantity * unitCost));
    });
  }
  return sums;
}

interface KeptDays {
  /** How many sales of the list were looked at, the first ones in the list's order. */
  held: number;
  first: StubSale | undefined;
  last: StubSale | undefined;
  /** By place in the list: whether the sale was cancelled when last looked at. */
  cancelled: boolean[];
  /** The stand-in's writes when the sales' statuses were last looked at. */
  writes: number;
  /** By store and day. */
  days: Map<string, DaySums>;
}

/** The part of the stand-in's state this module reads. */
type State = { sales: StubSale[] };

const keptBySales = new WeakMap<StubSale[], KeptDays>();

const dayKey = (storeId: string, day: string) => `${storeId} ${day}`;

// The list still begins with the sales looked at.
const holds = (kept: KeptDays, sales: StubSale[]) =>
  sales.length >= kept.held && sales[0] === kept.first && (kept.held === 0 || sales[kept.held - 1] === kept.last);

// The kept days of the list, without those a sale added, cancelled or restored has changed since.
function keptDays(state: State): KeptDays {
  const { sales } = state;
  let kept = keptBySales.get(sales);
  if (kept === undefined || !holds(kept, sales)) {
    kept = { held: 0, first: sales[0], last: undefined, cancelled: [], writes: stateWrites(state), days: new Map() };
    keptBySales.set(sales, kept);
  }
  // Every sale's status is looked at again only after a request that may have written: on a busy
  // machine reading one field of each of a year's sales took a fifth of the report's time.
  const writes = stateWrites(state);
  const from = kept.writes === writes ? kept.held : 0;
  for (let position = from; position < sales.length; position += 1) {
    const sale = sales[position]!;
    const cancelled = !isFinished(sale);
    if (position < kept.held && kept.cancelled[position] === cancelled) continue;
    kept.cancelled[position] = cancelled;
    if (kept.days.size > 0) kept.days.delete(dayKey(sale.storeId, shopDay(sale.date)));
  }
  kept.held = sales.length;
  kept.first = sales[0];
  kept.last = sales.at(-1);
  kept.writes = writes;
  return kept;
}

// The store's finished sales of the list made from `from` to `to` within one day.
const finishedOfDay = (sales: StubSale[], storeId: string, day: string, from: number, to: number) =>
  salesBetween(sales, from, to).filter((entry) => entry.storeId === storeId && entry.day === day && isFinished(entry.sale));

/** The store's sums of each shop day from the period's oldest sale to its newest, oldest first. */
export function marginDaysOf(state: State, storeId: string, period: Period): DaySums[] {
  const { sales } = state;
  const kept = keptDays(state);
  const all = salesBetween(sales, period.from, period.to);
  if (all.length === 0) return [];
  // A period of centuries walks no more days than its sales span.
  const newest = all[0]!.at;
  const answer: DaySums[] = [];
  for (let day = all.at(-1)!.day; ; ) {
    const start = startOfShopDay(day);
    const end = endOfShopDay(day);
    if (start > newest) break;
    if (start >= period.from && end <= period.to) {
      const key = dayKey(storeId, day);
      let sums = kept.days.get(key);
      if (sums === undefined) {
        sums = sumLines(day, finishedOfDay(sales, storeId, day, start, end));
        kept.days.set(key, sums);
      }
      answer.push(sums);
    } else {
      answer.push(sumLines(day, finishedOfDay(sales, storeId, day, Math.max(start, period.from), Math.min(end, period.to))));
    }
    day = shopDay(end + 1);
  }
  return answer;
}
