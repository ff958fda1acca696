// Writes of billing whose request carries no body that could tell a retry from a new one:
// registering a boleto (it books the bank's fee), e-mailing boletos and logging a WhatsApp send.
// Each keeps the key of its unanswered try beyond the dialog that sent it (see `underKeptKey`), so
// a retry after a lost answer is the same write and the back-end does it once.

import { mayHaveBeenBooked, underKeptKey } from "@/shared/api";
import { uuidV7 } from "@/shared/offline/uuid";
import { billingApi } from "./api";
import type { SendLogInput } from "./records";

export const registerTitleBoletosOnce = (titleId: string) =>
  underKeptKey("title:" + titleId, (idempotencyKey) => billingApi.registerTitleBoletos(titleId, { idempotencyKey }), uuidV7);

export const registerInstallmentBoletoOnce = (installmentId: string) =>
  underKeptKey("installment:" + installmentId, (idempotencyKey) => billingApi.registerInstallmentBoleto(installmentId, { idempotencyKey }), uuidV7);

export const sendTitleBoletosOnce = (titleId: string) =>
  underKeptKey("send-title:" + titleId, (idempotencyKey) => billingApi.sendTitleBoletos(titleId, { idempotencyKey }));

export const sendChargeOnce = (chargeId: string) =>
  underKeptKey("send-charge:" + chargeId, (idempotencyKey) => billingApi.sendCharge(chargeId, { idempotencyKey }));

// The same boletos in another order (the table sorted anew) are the same e-mail: one body, one key.
export function sendChargesOnce(chargeIds: readonly string[]) {
  const sorted = [...chargeIds].sort();
  return underKeptKey("send-charges:" + sorted.join(","), (idempotencyKey) => billingApi.sendCharges(sorted, { idempotencyKey }));
}

// A message copied again is the same send: the log of a (title, message) is written once while the
// page lives, unless the user undoes it in the send log.
const loggedSends = new Map<string, string>();

export async function logWhatsappSendOnce(input: SendLogInput, message: string): Promise<void> {
  const scope = JSON.stringify([input.titleId, input.recipient ?? null, input.count ?? 1, message]);
  const key = loggedSends.get(scope) ?? uuidV7();
  loggedSends.set(scope, key);
  try {
    await billingApi.createSendLog(input, { idempotencyKey: key });
  } catch (failure) {
    if (loggedSends.get(scope) === key && !mayHaveBeenBooked(failure)) loggedSends.delete(scope);
    throw failure;
  }
}

/** After "Desfazer" in a title's send log, copying its message again is a new send. */
export function forgetWhatsappSends(titleId: string): void {
  for (const scope of loggedSends.keys()) if ((JSON.parse(scope) as unknown[])[0] === titleId) loggedSends.delete(scope);
}
