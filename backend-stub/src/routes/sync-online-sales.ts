// A sale first sent online (POST /sales with an Idempotency-Key) and then queued on the computer
// under the same identity (the key is the queued sale's id) is one sale: the push answers the
// one recorded online instead of recording it again.

import type { StubState } from "../state.js";

// What the server holds under that key: the online sale's id, a first request still being
// handled, or nothing (never posted, or refused, so nothing was recorded).
export type OnlineSale = { saleId: string } | "in-progress" | null;

export function onlineSaleUnder(state: StubState, storeId: string, key: string): OnlineSale {
  const record = state.idempotency.get(JSON.stringify(["POST /sales", storeId, key]));
  if (!record) return null;
  if (!record.answer) return "in-progress";
  if (record.answer.status < 200 || record.answer.status >= 300) return null;
  const body = record.answer.body as { sale?: { id?: unknown } } | null;
  return typeof body?.sale?.id === "string" ? { saleId: body.sale.id } : null;
}
