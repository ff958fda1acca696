// A new entry of the finance: a receipt or a payment, paid now into a cash account or left open as
// one installment or an instalment plan. Every field is checked before anything is written.

import type { RequestContext } from "../context.js";
import { HttpError } from "../errors.js";
import { isRealDay } from "../dates.js";
import { shopToday } from "../shop-day.js";
import { json } from "../reply.js";
import { bodyOf, newId, type Body } from "../routes/fields.js";
import type { StoreFinance } from "./figures.js";
import { centsOf } from "./money.js";
import { titleDirectionOf, type DocumentType, type PartyType, type StubFinanceInstallment, type StubFinanceTitle } from "./records.js";

const MIN_INSTALLMENTS = 2;
const MAX_INSTALLMENTS = 60;
const DOCUMENT_TYPES: readonly DocumentType[] = ["nota_fiscal", "recibo", "sem_documento"];
const PARTY_TYPES: readonly PartyType[] = ["customer", "supplier", "none"];
const AFTER_DUE_ACTIONS = ["nao_aplicar", "protestar", "negativar"];

export function date(value: unknown, label: string): string {
  if (typeof value !== "string" || !isRealDay(value)) throw new HttpError(422, `${label}: data inválida.`);
  return value;
}

export function percent(body: Body, field: string, label: string): number | null {
  const value = body[field];
  if (value === undefined || value === null) return null;
  if (typeof value !== "number" || !Number.isFinite(value) || value < 0 || value > 100) throw new HttpError(422, `${label}: informe um número de 0 a 100.`);
  return value;
}

export function refuseField(body: Body, field: string, message: string) {
  if (body[field] !== undefined && body[field] !== null) throw new HttpError(422, message);
}

export function category(ctx: RequestContext, store: StoreFinance, id: unknown, direction: "in" | "out") {
  const found = store.finance.categories.find((candidate) => candidate.storeId === store.storeId && candidate.id === id);
  if (!found) throw new HttpError(404, "Categoria não encontrada.");
  if (found.parentId === null) throw new HttpError(422, "Escolha uma categoria, não um grupo.");
  if (!found.active) throw new HttpError(422, "Esta categoria está inativa.");
  if (found.direction !== direction) throw new HttpError(422, direction === "in" ? "Esta categoria é de saída." : "Esta categoria é de entrada.");
  return found;
}

export function party(ctx: RequestContext, store: StoreFinance, body: Body) {
  const partyType = body.partyType as PartyType;
  if (!PARTY_TYPES.includes(partyType)) throw new HttpError(422, "Tipo de vínculo inválido.");
  if (partyType === "none") {
    refuseField(body, "partyId", "Um lançamento sem vínculo não leva partyId.");
    return { partyType, customerId: null, supplierId: null };
  }
  const id = body.partyId;
  if (partyType === "customer") {
    if (!ctx.state.customers.some((customer) => customer.storeId === store.storeId && customer.id === id)) throw new HttpError(404, "Cliente não encontrado.");
    return { partyType, customerId: id as string, supplierId: null };
  }
  if (!ctx.state.purchasing.suppliers.some((supplier) => supplier.storeId === store.storeId && supplier.id === id)) throw new HttpError(404, "Fornecedor não encontrado.");
  return { partyType, customerId: null, supplierId: id as string };
}

function planRows(body: Body, amountCents: number): { dueDate: string; amountCents: number }[] {
  const plan = body.installmentPlan;
  const hasDue = body.dueDate !== undefined && body.dueDate !== null;
  if (plan === undefined || plan === null) {
    if (!hasDue) throw new HttpError(422, "Informe o vencimento ou as parcelas.");
    return [{ dueDate: date(body.dueDate, "Vencimento"), amountCents }];
  }
  if (hasDue) throw new HttpError(422, "Informe o vencimento ou as parcelas, não os dois.");
  // One open installment travels as `dueDate`; a plan has from 2 to 60.
  if (!Array.isArray(plan) || plan.length < MIN_INSTALLMENTS || plan.length > MAX_INSTALLMENTS) throw new HttpError(422, `As parcelas vão de ${MIN_INSTALLMENTS} a ${MAX_INSTALLMENTS}.`);
  const rows = plan.map((row: unknown, index) => {
    const fields = (typeof row === "object" && row !== null ? row : {}) as Body;
    return { dueDate: date(fields.dueDate, `Parcela ${index + 1}`), amountCents: centsOf(fields.amount, `Parcela ${index + 1}`) };
  });
  const total = rows.reduce((sum, row) => sum + row.amountCents, 0);
  if (total !== amountCents) throw new HttpError(422, "A soma das parcelas difere do valor do lançamento.");
  return rows;
}

export function createEntry(ctx: RequestContext, store: StoreFinance) {
  const body = bodyOf(ctx);
  const direction = body.direction;
  if (direction !== "in" && direction !== "out") throw new HttpError(422, "Direção inválida: use in ou out.");
  const amountCents = centsOf(body.amount, "Valor");
  const competence = date(body.date, "Data");
  const chosen = category(ctx, store, body.categoryId, direction);
  const description = typeof body.description === "string" ? body.description.trim() : "";
  if (description === "") throw new HttpError(422, "Informe a descrição.");
  const who = party(ctx, store, body);
  const documentType = body.documentType ?? null;
  if (documentType !== null && !DOCUMENT_TYPES.includes(documentType as DocumentType)) throw new HttpError(422, "Tipo de documento inválido.");
  if (typeof body.paidNow !== "boolean") throw new HttpError(422, "Informe se o lançamento já foi pago.");
  const method = body.method ?? null;
  if (method !== null && (typeof method !== "string" || method.trim() === "")) throw new HttpError(422, "Forma de pagamento inválida.");

  let cashAccountId: string | null = null;
  let rows: { dueDate: string; amountCents: number }[];
  const today = shopToday();
  if (body.paidNow) {
    const account = store.finance.cashAccounts.find((candidate) => candidate.storeId === store.storeId && candidate.id === body.cashAccountId);
    if (!account) throw new HttpError(404, "Conta não encontrada.");
    if (!account.active) throw new HttpError(422, "Esta conta está inativa.");
    cashAccountId = account.id;
    for (const field of ["dueDate", "installmentPlan", "monthlyInterestPercent", "latePenaltyPercent", "afterDueAction", "afterDueDays"]) {
      refuseField(body, field, `Um lançamento pago agora não leva ${field}.`);
    }
    rows = [{ dueDate: today, amountCents }];
  } else {
    refuseField(body, "cashAccountId", "A conta só vale para um lançamento pago agora.");
    rows = planRows(body, amountCents);
  }
  if (direction === "out") {
    for (const field of ["monthlyInterestPercent", "latePenaltyPercent", "afterDueAction", "afterDueDays"]) refuseField(body, field, `Um pagamento não leva ${field}.`);
  }
  const interest = percent(body, "monthlyInterestPercent", "Juros ao mês");
  const penalty = percent(body, "latePenaltyPercent", "Multa");
  if (body.afterDueAction !== undefined && body.afterDueAction !== null && !AFTER_DUE_ACTIONS.includes(body.afterDueAction as string)) throw new HttpError(422, "Ação após o vencimento inválida.");
  if (body.afterDueDays !== undefined && body.afterDueDays !== null && (!Number.isInteger(body.afterDueDays) || (body.afterDueDays as number) < 1 || (body.afterDueDays as number) > 365)) {
    throw new HttpError(422, "Dias após o vencimento: informe um número inteiro de 1 a 365.");
  }

  const id = newId("tit");
  const installments: StubFinanceInstallment[] = rows.map((row, index) => ({
    id: `${id}-${index + 1}`, number: index + 1, dueDate: row.dueDate, amountCents: row.amountCents,
    status: body.paidNow ? "paga" : "aberta", paidCents: body.paidNow ? row.amountCents : 0,
    expectedMethod: body.paidNow ? null : ((method as string | null) ?? null), cancelReason: null,
  }));
  const title: StubFinanceTitle = {
    id, storeId: store.storeId, customerId: who.customerId, supplierId: who.supplierId, partyType: who.partyType, description,
    direction: titleDirectionOf(direction), categoryId: chosen.id, date: competence, documentType: documentType as DocumentType | null,
    monthlyInterestPercent: interest, latePenaltyPercent: penalty, installments,
  };
  store.finance.titles.push(title);
  if (cashAccountId) {
    store.finance.settlements.push({
      id: newId("stl"), storeId: store.storeId, titleId: id, installmentId: installments[0]!.id, kind: "payment",
      amountCents: direction === "in" ? amountCents : -amountCents, settledAt: today, cashAccountId,
      method: method as string | null, reversesId: null, reversalReason: null, parentSettlementId: null,
    });
  }
  return json({ id, direction: title.direction, description, installmentCount: installments.length }, 201);
}
