// A month the store closed in finance keeps its figures: no money is booked with a date inside it.
// A settlement dated there is refused, and so is a reversal, which is dated today, while today's
// month is closed. Entries and their competence dates are not held back by a closed month.

import { HttpError } from "../errors.js";
import type { StoreFinance } from "./figures.js";

export const CLOSED_MONTH_MESSAGE = "Mês já fechado não aceita data dentro dele.";

/** Refuses, with 409, money moved on a day of a closed month. */
export function refuseClosedMonth(store: Pick<StoreFinance, "finance" | "storeId">, date: string): void {
  const month = date.slice(0, 7);
  if (store.finance.closedMonths.some((closed) => closed.storeId === store.storeId && closed.month === month)) throw new HttpError(409, CLOSED_MONTH_MESSAGE);
}
