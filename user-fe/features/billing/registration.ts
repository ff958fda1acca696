// Registering a boleto books it at the bank and costs its fee. Its request carries no body that
// could tell a retry from a new registration, so each title or installment keeps the key of its
// unanswered registration here, beyond the dialog that sent it: a retry after a lost answer,
// even from a dialog opened again, is the same registration, and the back-end books it once.

import { mayHaveBeenBooked } from "@/shared/api";
import { uuidV7 } from "@/shared/offline/uuid";
import { billingApi } from "./api";

const keptKeys = new Map<string, string>();

async function underKeptKey<T>(scope: string, send: (key: string) => Promise<T>): Promise<T> {
  const key = keptKeys.get(scope) ?? uuidV7();
  keptKeys.set(scope, key);
  try {
    const answer = await send(key);
    keptKeys.delete(scope);
    return answer;
  } catch (failure) {
    // A refusal is final; the next try is a new registration.
    if (!mayHaveBeenBooked(failure)) keptKeys.delete(scope);
    throw failure;
  }
}

export const registerTitleBoletosOnce = (titleId: string) =>
  underKeptKey("title:" + titleId, (idempotencyKey) => billingApi.registerTitleBoletos(titleId, { idempotencyKey }));

export const registerInstallmentBoletoOnce = (installmentId: string) =>
  underKeptKey("installment:" + installmentId, (idempotencyKey) => billingApi.registerInstallmentBoleto(installmentId, { idempotencyKey }));
