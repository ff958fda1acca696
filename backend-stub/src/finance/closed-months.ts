// A month the store closed in finance keeps its figures: nothing is booked with a date inside it.
// A settlement dated there is refused, and so is a reversal or a cancel, which are dated today,
// while today's month is closed; an entry whose competence falls inside it is refused too, and so
// is deleting one, since the month's closing (and the accountant's package) would change. Money
// the system books by itself for a day of a closed month (a sale, a card landing) goes to today.

import { HttpError } from "../errors.js";
import { shopToday } from "../shop-day.js";
import type { FinanceState } from "./records.js";

export const CLOSED_MONTH_MESSAGE = "Mês já fechado não aceita data dentro dele.";

type Books = { finance: Pick<FinanceState, "closedMonths">; storeId: string };

export const isClosedMonth = (store: Books, date: string) => store.finance.closedMonths.some((closed) => closed.storeId === store.storeId && closed.month === date.slice(0, 7));

/** Refuses, with 409, anything dated on a day of a closed month. */
export function refuseClosedMonth(store: Books, date: string): void {
  if (isClosedMonth(store, date)) throw new HttpError(409, CLOSED_MONTH_MESSAGE);
}

/** The day money that belongs to `day` is booked on: that day, or today when its month is closed. */
export const openDayFor = (store: Books, day: string, today = shopToday()) => (isClosedMonth(store, day) ? today : day);
