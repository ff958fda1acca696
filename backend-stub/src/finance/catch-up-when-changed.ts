// Finance's catch-up walks every sale, title and settlement of the store, and the pages read the
// finance many times between two changes (a year's catch-up took most of every answer). It runs
// again only when something it reads may have changed since it last ran: a request that writes,
// a record added to the state directly (as the seeds and tests do), or a new day.

import { shopToday } from "../shop-day.js";
import { stateWrites } from "../state-writes.js";
import type { StubSale } from "../sales/records.js";
import { catchUpFinance } from "./catch-up.js";
import type { FinanceState } from "./records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { sales: StubSale[]; finance: FinanceState };

// Per finance books (a reset of the stand-in gives new ones) and store: the state seen after the last run.
const lastSeen = new WeakMap<FinanceState, Map<string, string>>();

function seen(state: State, today: string): string {
  const { finance } = state;
  return [
    today,
    stateWrites(state),
    state.sales.length,
    finance.setups.length,
    finance.titles.length,
    finance.settlements.length,
    finance.recurrences.length,
    finance.cashAccounts.length,
    finance.paymentTerms.length,
    finance.closedMonths.length,
  ].join(" ");
}

export function catchUpFinanceWhenChanged(state: State, storeId: string, today = shopToday()): void {
  const stores = lastSeen.get(state.finance) ?? new Map<string, string>();
  lastSeen.set(state.finance, stores);
  if (stores.get(storeId) === seen(state, today)) return;
  catchUpFinance(state, storeId, today);
  stores.set(storeId, seen(state, today));
}
