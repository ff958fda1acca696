// "Atualizar status": the stand-in asks its bank about one boleto. A payment the bank has seen
// (scripted in `bankPayments`) is applied now, and finance books its settlement.

import type { RequestContext } from "../context.js";
import { json } from "../reply.js";
import { payCharge } from "./bank.js";
import { toChargeAnswer } from "./records.js";
import { findCharge, storeAccount } from "./rules.js";

export function refreshCharge(ctx: RequestContext) {
  const charge = findCharge(ctx, ctx.params.id);
  const paidAt = ctx.state.billing.bankPayments.get(charge.id);
  if (charge.status === "registrado" && paidAt !== undefined) {
    ctx.state.billing.bankPayments.delete(charge.id);
    payCharge(ctx.state.finance, charge, paidAt, storeAccount(ctx)?.cashAccountId ?? null);
  }
  return json(toChargeAnswer(charge));
}
