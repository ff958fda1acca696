// "Atualizar status": the stand-in asks its bank about one boleto. A payment the bank has seen
// (scripted in `bankPayments`) is applied now, and finance books its settlement.

import { json } from "../reply.js";
import { payCharge } from "./bank.js";
import { toChargeAnswer, type BillingState } from "./records.js";
import { findCharge, storeAccount } from "./rules.js";
import type { FinanceState } from "../finance/records.js";
import type { RequestOf } from "../request.js";
import type { Customer } from "../records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { customers: Customer[]; billing: BillingState; finance: FinanceState };

export function refreshCharge(ctx: RequestOf<State>) {
  const charge = findCharge(ctx, ctx.params.id);
  const paidAt = ctx.state.billing.bankPayments.get(charge.id);
  if (charge.status === "registrado" && paidAt !== undefined) {
    ctx.state.billing.bankPayments.delete(charge.id);
    payCharge(ctx.state.finance, charge, paidAt, storeAccount(ctx)?.cashAccountId ?? null);
  }
  return json(toChargeAnswer(charge));
}
