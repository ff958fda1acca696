// Monthly charges: the checks of their fields, the preview of the next boleto and a run, which
// enters the receivable in finance, registers its boleto and e-mails it. A run honours an
// Idempotency-Key (see the route), so a retried "Emitir agora" never bills a month twice.

import { isRealDay } from "../dates.js";
import { HttpError } from "../errors.js";
import type { StubFinanceTitle, FinanceState } from "../finance/records.js";
import { centsOf, reais } from "../finance/money.js";
import { shopToday } from "../shop-day.js";
import { type Body, newId } from "../fields.js";
import type { Customer } from "../records.js";
import { registerCharge } from "./bank.js";
import { requireAccount } from "./rules.js";
import type { StubSubscription, StubSubscriptionRun } from "./subscription-records.js";
import type { BillingState } from "./records.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { customers: Customer[]; billing: BillingState; finance: FinanceState };

const SUBSCRIPTION_MESSAGES = {
  notFound: "Cobrança mensal não encontrada.",
  customer: "Cliente não encontrado.",
  category: "Categoria de receita não encontrada.",
  description: "Descrição: de 1 a 120 caracteres.",
  listAmount: "O valor de tabela precisa ser maior que o valor cobrado.",
  dueDay: "Dia do vencimento: 0 (1º dia útil) ou de 1 a 28.",
  leadDays: "Antecedência: de 0 a 99 dias.",
  nextDueDate: "Primeiro vencimento: uma data de hoje em diante.",
  active: "Campo active inválido.",
  unknownField: (field: string) => `Campo ${field} não pode ser alterado.`,
  customerRemoved: "O cliente da cobrança foi removido.",
} as const;

const FIRST_BUSINESS_DAY = 0;
const MAX_DESCRIPTION = 120;
const MAX_LEAD_DAYS = 99;
const FIELDS = ["customerId", "categoryId", "description", "amount", "listAmount", "dueDay", "leadDays", "nextDueDate", "active"] as const;

export function storeSubscriptions(ctx: RequestOf<State>): StubSubscription[] {
  return ctx.state.billing.setup.subscriptions.filter((subscription) => subscription.storeId === ctx.store?.id);
}

export function findSubscription(ctx: RequestOf<State>, id: string | undefined): StubSubscription {
  const found = storeSubscriptions(ctx).find((subscription) => subscription.id === id);
  if (!found) throw new HttpError(404, SUBSCRIPTION_MESSAGES.notFound);
  return found;
}

function liveCustomer(ctx: RequestOf<State>, id: string): Customer | null {
  return ctx.state.customers.find((customer) => customer.id === id && customer.storeId === ctx.store?.id && customer.active && !customer.archivedAt) ?? null;
}

// The fields of a create (all of them) or an update (those given), checked one by one.
export function readSubscriptionFields(ctx: RequestOf<State>, body: Body, current: StubSubscription | null): Omit<StubSubscription, "id" | "storeId" | "lastRun"> {
  for (const key of Object.keys(body)) if (!(FIELDS as readonly string[]).includes(key)) throw new HttpError(422, SUBSCRIPTION_MESSAGES.unknownField(key));
  const given = (field: (typeof FIELDS)[number]) => current === null || field in body;
  const next = { ...(current ?? ({} as StubSubscription)) };
  if (given("customerId")) {
    if (typeof body.customerId !== "string" || !liveCustomer(ctx, body.customerId)) throw new HttpError(404, SUBSCRIPTION_MESSAGES.customer);
    next.customerId = body.customerId;
  }
  if (given("categoryId")) {
    const categories = ctx.state.finance.categories.filter((category) => category.storeId === ctx.store?.id);
    const category = categories.find((candidate) => candidate.id === body.categoryId);
    const leaf = category && category.active && category.direction === "in" && !categories.some((other) => other.parentId === category.id);
    if (!leaf) throw new HttpError(422, SUBSCRIPTION_MESSAGES.category);
    next.categoryId = category.id;
  }
  if (given("description")) {
    const description = typeof body.description === "string" ? body.description.trim() : "";
    if (description === "" || description.length > MAX_DESCRIPTION) throw new HttpError(422, SUBSCRIPTION_MESSAGES.description);
    next.description = description;
  }
  if (given("amount")) next.amountCents = centsOf(body.amount, "Valor cobrado");
  if (given("listAmount")) next.listAmountCents = body.listAmount === null ? null : centsOf(body.listAmount, "Valor de tabela");
  if (next.listAmountCents !== null && next.listAmountCents !== undefined && next.listAmountCents <= next.amountCents) throw new HttpError(422, SUBSCRIPTION_MESSAGES.listAmount);
  if (given("dueDay")) {
    if (typeof body.dueDay !== "number" || !Number.isInteger(body.dueDay) || body.dueDay < 0 || body.dueDay > 28) throw new HttpError(422, SUBSCRIPTION_MESSAGES.dueDay);
    next.dueDay = body.dueDay;
  }
  if (given("leadDays")) {
    if (typeof body.leadDays !== "number" || !Number.isInteger(body.leadDays) || body.leadDays < 0 || body.leadDays > MAX_LEAD_DAYS) throw new HttpError(422, SUBSCRIPTION_MESSAGES.leadDays);
    next.leadDays = body.leadDays;
  }
  if (given("nextDueDate")) {
    if (!isRealDay(body.nextDueDate) || body.nextDueDate < shopToday()) throw new HttpError(422, SUBSCRIPTION_MESSAGES.nextDueDate);
    next.nextDueDate = body.nextDueDate;
  }
  if (given("active")) {
    if (typeof body.active !== "boolean") throw new HttpError(422, SUBSCRIPTION_MESSAGES.active);
    next.active = body.active;
  }
  return next;
}

export function toSubscriptionAnswer(ctx: RequestOf<State>, subscription: StubSubscription) {
  const customer = liveCustomer(ctx, subscription.customerId);
  return {
    id: subscription.id,
    customerName: customer?.name ?? null,
    description: subscription.description,
    amount: reais(subscription.amountCents),
    listAmount: subscription.listAmountCents === null ? null : reais(subscription.listAmountCents),
    dueDay: subscription.dueDay,
    leadDays: subscription.leadDays,
    nextDueDate: subscription.nextDueDate,
    active: subscription.active,
    lastRun: subscription.lastRun,
  };
}

const pad = (value: number) => String(value).padStart(2, "0");

function firstBusinessDay(year: number, month: number): string {
  for (let day = 1; ; day++) {
    const weekday = new Date(Date.UTC(year, month - 1, day)).getUTCDay();
    if (weekday !== 0 && weekday !== 6) return `${year}-${pad(month)}-${pad(day)}`;
  }
}

/** The due date of the month after the given one, on the charge's day. */
export function followingDueDate(dueDate: string, dueDay: number): string {
  const [year, month] = dueDate.split("-").map(Number) as [number, number];
  const nextYear = month === 12 ? year + 1 : year;
  const nextMonth = month === 12 ? 1 : month + 1;
  return dueDay === FIRST_BUSINESS_DAY ? firstBusinessDay(nextYear, nextMonth) : `${nextYear}-${pad(nextMonth)}-${pad(dueDay)}`;
}

const competence = (dueDate: string) => `${dueDate.slice(5, 7)}/${dueDate.slice(0, 4)}`;
const titleDescriptionOf = (subscription: StubSubscription) => `${subscription.description} ${competence(subscription.nextDueDate)}`;

function payerProblems(customer: Customer | null): string[] {
  if (!customer) return [SUBSCRIPTION_MESSAGES.customerRemoved];
  const problems: string[] = [];
  if (!customer.document) problems.push("Falta o CPF/CNPJ do cliente.");
  const address = customer.address;
  if (!(address?.street && address.number && address.city && address.state && address.zipCode)) problems.push("Falta o endereço completo do cliente.");
  return problems;
}

export function subscriptionPreview(ctx: RequestOf<State>, subscription: StubSubscription) {
  const customer = liveCustomer(ctx, subscription.customerId);
  const address = customer?.address;
  return {
    amount: reais(subscription.amountCents),
    listAmount: subscription.listAmountCents === null ? null : reais(subscription.listAmountCents),
    dueDate: subscription.nextDueDate,
    messageLines: [`Referente a ${titleDescriptionOf(subscription)}.`, "Após o vencimento, multa de 2% e juros de 1% ao mês."],
    titleDescription: titleDescriptionOf(subscription),
    payer: customer
      ? {
          name: customer.name, document: customer.document ?? "", address: [address?.street, address?.number].filter(Boolean).join(", "),
          neighborhood: address?.neighborhood ?? "", city: address?.city ?? "", state: address?.state ?? "", zipCode: address?.zipCode ?? "",
        }
      : null,
    email: customer?.email ?? null,
    problems: payerProblems(customer),
  };
}

/**
 * One run for the charge's next due date. A payer the bank cannot bill fails before anything is
 * entered; a bank refusal (scripted per charge in `bankRefusals`) leaves the receivable entered
 * without its boleto. Either way the next due date moves on only when the receivable was entered.
 */
export function runSubscription(ctx: RequestOf<State>, subscription: StubSubscription): StubSubscriptionRun {
  const account = requireAccount(ctx);
  const customer = liveCustomer(ctx, subscription.customerId);
  const dueDate = subscription.nextDueDate;
  const problem = payerProblems(customer)[0];
  let run: StubSubscriptionRun;
  if (problem) {
    run = { dueDate, status: "falhou", message: problem };
  } else {
    const id = newId("tit");
    const title: StubFinanceTitle = {
      id, storeId: subscription.storeId, customerId: subscription.customerId, supplierId: null, partyType: "customer", description: titleDescriptionOf(subscription),
      direction: "receivable", categoryId: subscription.categoryId, date: dueDate, documentType: null, monthlyInterestPercent: null, latePenaltyPercent: null,
      installments: [{ id: `${id}-1`, number: 1, dueDate, amountCents: subscription.amountCents, status: "aberta", paidCents: 0, expectedMethod: "boleto", cancelReason: null }],
    };
    ctx.state.finance.titles.push(title);
    subscription.nextDueDate = followingDueDate(dueDate, subscription.dueDay);
    const refusal = ctx.state.billing.bankRefusals.get(subscription.id);
    if (refusal) {
      run = { dueDate, status: "lancado", message: refusal };
    } else {
      const charge = registerCharge(ctx.state.billing, account, title, title.installments[0]!, newId("chg"));
      charge.listAmountCents = subscription.listAmountCents;
      const sent = customer!.email && ctx.state.billing.emailDelivery === "sent";
      run = sent ? { dueDate, status: "enviado", message: `Enviado para ${customer!.email}.` } : { dueDate, status: "emitido", message: null };
    }
  }
  subscription.lastRun = run;
  return run;
}
