// Moving the day from which today's balance counts settlements, and the preview of what a
// candidate day would do to it. The preview names what blocks a day instead of refusing it.

import { HttpError } from "../errors.js";
import { isRealDay } from "../dates.js";
import { shopToday } from "../shop-day.js";
import { json } from "../reply.js";
import { bodyOf } from "../fields.js";
import { financeDay, inWindow, outOfWindowMessage } from "./date-window.js";
import { balanceOnCents, type StoreFinance } from "./figures.js";
import { reais } from "./money.js";
import type { RequestOf } from "../request.js";

const FUTURE_START_MESSAGE = "A data não pode ser depois de hoje.";
const START_LABEL = "Início do controle";

export function previewStartDate(ctx: RequestOf<unknown>, store: StoreFinance) {
  const candidate = ctx.query.get("date");
  if (candidate === null || candidate === "") throw new HttpError(400, "Informe a data (AAAA-MM-DD).");
  if (!isRealDay(candidate)) throw new HttpError(400, "Data inválida: use AAAA-MM-DD.");
  const today = shopToday();
  const now = balanceOnCents(store, today);
  const withCandidate = balanceOnCents({ ...store, setup: { ...store.setup, financeStartedAt: candidate } }, today);
  const [from, to] = [candidate, store.setup.financeStartedAt].sort() as [string, string];
  // Settlements between the two days change sides: counted by one start, not by the other.
  const moved = store.finance.settlements.filter((settlement) => settlement.storeId === store.storeId && settlement.settledAt >= from && settlement.settledAt < to && settlement.settledAt <= today);
  return json({
    candidate,
    balanceNow: reais(now),
    balanceWithCandidate: reais(withCandidate),
    settlementsMoved: moved.length,
    delta: reais(withCandidate - now),
    blocked: candidate > today ? FUTURE_START_MESSAGE : inWindow(candidate, today) ? null : outOfWindowMessage(START_LABEL, today),
  });
}

export function setStartDate(ctx: RequestOf<unknown>, store: StoreFinance) {
  const day = bodyOf(ctx).financeStartedAt;
  if (typeof day === "string" && isRealDay(day) && day > shopToday()) throw new HttpError(422, FUTURE_START_MESSAGE);
  store.setup.financeStartedAt = financeDay(day, START_LABEL);
}
