// A new monthly charge: its checks and its body; and what a run's answer means for the page.

import { fromCents, toCents } from "@/shared/format";
import { FIRST_BUSINESS_DAY, type SubscriptionInput, type SubscriptionRun } from "@/features/billing";
import { CHARGES_TEXTS as T, SUBSCRIPTION_RUN_LABELS } from "./cards-texts";

export interface NewSubscriptionForm {
  customer: { id: string; name: string } | null;
  description: string;
  categoryId: string;
  // Reais as the money inputs read them; 0 list amount means none.
  amount: number;
  listAmount: number;
  dueDay: string;
  leadDays: string;
  nextDueDate: string;
  active: boolean;
}

export const NEW_SUBSCRIPTION_DEFAULTS: NewSubscriptionForm = {
  customer: null, description: "", categoryId: "", amount: 0, listAmount: 0, dueDay: String(FIRST_BUSINESS_DAY), leadDays: "7", nextDueDate: "", active: true,
};

export const MAX_DESCRIPTION_LENGTH = 120;

export function subscriptionProblem(form: NewSubscriptionForm): string | null {
  const amountCents = toCents(form.amount);
  if (!form.customer || form.categoryId === "" || form.description.trim() === "" || amountCents <= 0 || form.nextDueDate === "") return T.incomplete;
  const listCents = toCents(form.listAmount);
  if (listCents !== 0 && listCents <= amountCents) return T.listNotAbove;
  return null;
}

export function subscriptionBody(form: NewSubscriptionForm): SubscriptionInput {
  const listCents = toCents(form.listAmount);
  return {
    customerId: form.customer!.id,
    categoryId: form.categoryId,
    description: form.description.trim(),
    amount: fromCents(toCents(form.amount)),
    listAmount: listCents === 0 ? null : fromCents(listCents),
    dueDay: Number(form.dueDay),
    leadDays: form.leadDays === "" ? 0 : Number(form.leadDays),
    nextDueDate: form.nextDueDate,
    active: form.active,
  };
}

export const runLabel = (status: string) => SUBSCRIPTION_RUN_LABELS[status] ?? status;

export type RunOutcome = { issued: true; notice: string } | { issued: false; error: string };

// A boleto was issued only when the run says "emitido" or "enviado". A run that failed, or that
// entered the receivable but came back with the bank's words, is a failure to show, never
// "Boleto emitido.".
export function runOutcome(run: SubscriptionRun): RunOutcome {
  const issued = run.status === "emitido" || run.status === "enviado";
  if (issued) return { issued: true, notice: run.message ? T.issued(run.message) : T.ranAs(runLabel(run.status)) };
  if (run.status === "falhou" || run.message) return { issued: false, error: run.message ? `${T.runFailed} ${run.message}` : T.runFailed };
  return { issued: true, notice: T.ranAs(runLabel(run.status)) };
}
