// What the finance books by itself as days pass: recurring occurrences that come within 45 days
// of their due date, the counter's sales, and card money whose day has come. Run before anything
// reads the store's finance, so no figure waits for someone to open a particular page; running it
// again books nothing twice.

import { shopToday } from "../shop-day.js";
import { generateDue } from "./recurrences.js";
import { catchUpSales } from "./sales.js";
import type { FinanceState } from "./records.js";
import type { StubSale } from "../sales/records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { sales: StubSale[]; finance: FinanceState };

export function catchUpFinance(state: State, storeId: string, today = shopToday()): void {
  const setup = state.finance.setups.find((candidate) => candidate.storeId === storeId);
  if (!setup) return;
  const store = { setup, finance: state.finance, storeId };
  for (const recurrence of state.finance.recurrences) if (recurrence.storeId === storeId) generateDue(store, recurrence);
  catchUpSales(state, storeId, today);
}
