// Lookups and the checks a boleto must pass before the bank registers it.

import { HttpError } from "../errors.js";
import { shopToday } from "../shop-day.js";
import type { Customer } from "../records.js";
import { openCentsOf, type StubBillingAccount, type StubCharge, type StubReceivableTitle, type StubTitleInstallment, type BillingState } from "./records.js";
import { documentCharacters, isValidCnpj, isValidCpf } from "../documents.js";
import type { FinanceState } from "../finance/records.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { customers: Customer[]; billing: BillingState; finance: FinanceState };

const TITLE_NOT_FOUND_MESSAGE = "Lançamento não encontrado.";
const INSTALLMENT_NOT_FOUND_MESSAGE = "Parcela não encontrada.";
const CHARGE_NOT_FOUND_MESSAGE = "Boleto não encontrado.";
export const SEND_LOG_NOT_FOUND_MESSAGE = "Registro de envio não encontrado.";
export const PUBLIC_LINK_NOT_FOUND_MESSAGE = "Link de boleto não encontrado.";
const NO_AGREEMENT_MESSAGE = "A cobrança da loja ainda não está configurada.";
export const NO_BOLETO_YET_MESSAGE = "Este lançamento ainda não tem boleto registrado.";

export interface BoletoProblem {
  code: string;
  message: string;
  fix?: "customer" | "settings";
  customerId?: string;
}

export function storeTitles(ctx: RequestOf<State>): StubReceivableTitle[] {
  // Finance owns the titles; billing collects only the receivables.
  return ctx.state.finance.titles.filter((title) => title.storeId === ctx.store?.id && title.direction === "receivable");
}

export function findTitle(ctx: RequestOf<State>, id: string | undefined): StubReceivableTitle {
  const title = storeTitles(ctx).find((candidate) => candidate.id === id);
  if (!title) throw new HttpError(404, TITLE_NOT_FOUND_MESSAGE);
  return title;
}

export function findInstallment(ctx: RequestOf<State>, id: string | undefined): { title: StubReceivableTitle; installment: StubTitleInstallment } {
  for (const title of storeTitles(ctx)) {
    const installment = title.installments.find((candidate) => candidate.id === id);
    if (installment) return { title, installment };
  }
  throw new HttpError(404, INSTALLMENT_NOT_FOUND_MESSAGE);
}

export function findCharge(ctx: RequestOf<State>, id: string | undefined): StubCharge {
  const charge = ctx.state.billing.charges.find((candidate) => candidate.id === id && candidate.storeId === ctx.store?.id);
  if (!charge) throw new HttpError(404, CHARGE_NOT_FOUND_MESSAGE);
  return charge;
}

export function storeAccount(ctx: RequestOf<State>): StubBillingAccount | null {
  return ctx.state.billing.accounts.get(ctx.store?.id ?? "") ?? null;
}

export function requireAccount(ctx: RequestOf<State>): StubBillingAccount {
  const account = storeAccount(ctx);
  if (!account) throw new HttpError(409, NO_AGREEMENT_MESSAGE);
  return account;
}

/** The boleto that collects an installment now: the latest one the bank has not written off. */
export function activeCharge(ctx: RequestOf<State>, installmentId: string): StubCharge | null {
  return ctx.state.billing.charges.filter((charge) => charge.installmentId === installmentId && charge.status !== "baixado").at(-1) ?? null;
}

/** The latest boleto of an installment, whatever its state: what the public page shows. */
export function latestCharge(ctx: RequestOf<State>, installmentId: string): StubCharge | null {
  return ctx.state.billing.charges.filter((charge) => charge.installmentId === installmentId).at(-1) ?? null;
}

export function titleCustomer(ctx: RequestOf<State>, title: StubReceivableTitle): Customer | null {
  return ctx.state.customers.find((customer) => customer.id === title.customerId && customer.storeId === title.storeId) ?? null;
}

const hasAddress = (customer: Customer) =>
  Boolean(customer.address?.street && customer.address.number && customer.address.city && customer.address.state && customer.address.zipCode);

// The bank registers a boleto only for a payer whose CPF or CNPJ checks out.
function hasValidDocument(customer: Customer): boolean {
  const characters = documentCharacters(customer.type, customer.document ?? "");
  return customer.type === "PF" ? isValidCpf(characters) : isValidCnpj(characters);
}

export function installmentProblems(ctx: RequestOf<State>, title: StubReceivableTitle, installment: StubTitleInstallment): BoletoProblem[] {
  const problems: BoletoProblem[] = [];
  if (!storeAccount(ctx)) problems.push({ code: "no_agreement", message: NO_AGREEMENT_MESSAGE, fix: "settings" });
  if (installment.status === "paga" || (installment.status === "aberta" && openCentsOf(installment) === 0)) problems.push({ code: "settled", message: "Parcela já recebida." });
  if (installment.status === "cancelada") problems.push({ code: "cancelled", message: "Parcela cancelada." });
  if (installment.dueDate < shopToday()) problems.push({ code: "past_due", message: "Vencimento no passado: o banco não registra boleto vencido." });
  const customer = titleCustomer(ctx, title);
  if (!customer) {
    problems.push({ code: "no_customer", message: "O lançamento não tem cliente.", fix: "customer" });
  } else {
    if (!customer.document) problems.push({ code: "no_document", message: "Falta o CPF/CNPJ do cliente.", fix: "customer", customerId: customer.id });
    else if (!hasValidDocument(customer)) problems.push({ code: "invalid_document", message: "O CPF/CNPJ do cliente não confere (dígitos verificadores): corrija o cadastro.", fix: "customer", customerId: customer.id });
    if (!hasAddress(customer)) problems.push({ code: "no_address", message: "Falta o endereço completo do cliente.", fix: "customer", customerId: customer.id });
  }
  return problems;
}
