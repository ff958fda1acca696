// A new entry of the finance: a receipt or a payment, paid now into a cash account or left open as
// one installment or an instalment plan. Every field is checked before anything is written. An
// entry paid now moved its money on its own date (the competence date), not on the day it was
// typed in; an entry whose competence falls in a closed month is refused. `bookEntry` writes an
// entry that is already checked, for whatever else books income or expense (commission payments).

import { decimalPlaces } from "../bounds.js";
import { HttpError } from "../errors.js";
import { shopToday } from "../shop-day.js";
import { json } from "../reply.js";
import { bodyOf, newId, type Body } from "../fields.js";
import { refuseClosedMonth } from "./closed-months.js";
import { financeDay } from "./date-window.js";
import type { StoreFinance } from "./figures.js";
import { DESCRIPTION_MAX, boundedText } from "../text-bounds.js";
import { centsOf } from "./money.js";
import { titleDirectionOf, type DocumentType, type FlowDirection, type PartyType, type StubFinanceInstallment, type StubFinanceTitle } from "./records.js";
import { settleInstallment } from "./settlements.js";
import type { Customer } from "../records.js";
import type { PurchasingState } from "../purchases/records.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { customers: Customer[]; purchasing: PurchasingState };

const MIN_INSTALLMENTS = 2;
const MAX_INSTALLMENTS = 60;
const DOCUMENT_TYPES: readonly DocumentType[] = ["nota_fiscal", "recibo", "sem_documento"];
const PARTY_TYPES: readonly PartyType[] = ["customer", "supplier", "none"];
const AFTER_DUE_ACTIONS = ["nao_aplicar", "protestar", "negativar"];

/** A real day within the years finance accepts. */
export const date = (value: unknown, label: string): string => financeDay(value, label);

export function percent(body: Body, field: string, label: string): number | null {
  const value = body[field];
  if (value === undefined || value === null) return null;
  // Two decimals at most: the late charges are worked out in hundredths of a percent.
  if (typeof value !== "number" || !Number.isFinite(value) || value < 0 || value > 100 || decimalPlaces(value) > 2) {
    throw new HttpError(422, `${label}: informe um número de 0 a 100, com no máximo duas casas decimais.`);
  }
  return value;
}

export function refuseField(body: Body, field: string, message: string) {
  if (body[field] !== undefined && body[field] !== null) throw new HttpError(422, message);
}

export function category(ctx: RequestOf<State>, store: StoreFinance, id: unknown, direction: "in" | "out") {
  const found = store.finance.categories.find((candidate) => candidate.storeId === store.storeId && candidate.id === id);
  if (!found) throw new HttpError(404, "Categoria não encontrada.");
  if (found.parentId === null) throw new HttpError(422, "Escolha uma categoria, não um grupo.");
  if (!found.active) throw new HttpError(422, "Esta categoria está inativa.");
  if (found.direction !== direction) throw new HttpError(422, direction === "in" ? "Esta categoria é de saída." : "Esta categoria é de entrada.");
  return found;
}

export function party(ctx: RequestOf<State>, store: StoreFinance, body: Body) {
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

/**
 * Books an entry from `body` (the request's own by default, or one another resource books here, such
 * as a seller's commission). An entry paid now moves its money on its own date.
 */
export function createEntry(ctx: RequestOf<State>, store: StoreFinance, body: Body = bodyOf(ctx)) {
  const direction = body.direction;
  if (direction !== "in" && direction !== "out") throw new HttpError(422, "Direção inválida: use in ou out.");
  const amountCents = centsOf(body.amount, "Valor");
  const competence = date(body.date, "Data");
  const chosen = category(ctx, store, body.categoryId, direction);
  const description = typeof body.description === "string" ? boundedText(body.description, "Descrição", DESCRIPTION_MAX) : "";
  if (description === "") throw new HttpError(422, "Informe a descrição.");
  const who = party(ctx, store, body);
  const documentType = body.documentType ?? null;
  if (documentType !== null && !DOCUMENT_TYPES.includes(documentType as DocumentType)) throw new HttpError(422, "Tipo de documento inválido.");
  if (typeof body.paidNow !== "boolean") throw new HttpError(422, "Informe se o lançamento já foi pago.");
  const method = body.method ?? null;
  if (method !== null && (typeof method !== "string" || method.trim() === "")) throw new HttpError(422, "Forma de pagamento inválida.");

  let cashAccountId: string | null = null;
  let rows: { dueDate: string; amountCents: number }[];
  if (body.paidNow) {
    const account = store.finance.cashAccounts.find((candidate) => candidate.storeId === store.storeId && candidate.id === body.cashAccountId);
    if (!account) throw new HttpError(404, "Conta não encontrada.");
    if (!account.active) throw new HttpError(422, "Esta conta está inativa.");
    cashAccountId = account.id;
    for (const field of ["dueDate", "installmentPlan", "monthlyInterestPercent", "latePenaltyPercent", "afterDueAction", "afterDueDays"]) {
      refuseField(body, field, `Um lançamento pago agora não leva ${field}.`);
    }
    if (competence > shopToday()) throw new HttpError(422, PAID_IN_FUTURE_MESSAGE);
    rows = [{ dueDate: competence, amountCents }];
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
  // Last, so a field's own fault is named first; nothing is written before this point.
  refuseClosedMonth(store, competence);

  const title = bookEntry(store, {
    direction, date: competence, categoryId: chosen.id, description, ...who, documentType: documentType as DocumentType | null,
    monthlyInterestPercent: interest, latePenaltyPercent: penalty, rows, method: (method as string | null) ?? null,
    paid: cashAccountId === null ? null : { cashAccountId },
  });
  return json({ id: title.id, direction: title.direction, description, installmentCount: title.installments.length }, 201);
}

const PAID_IN_FUTURE_MESSAGE = "Data: um lançamento já pago não pode ter data depois de hoje.";

interface NewEntry {
  direction: FlowDirection;
  /** The competence date; an entry paid now moved its money on this day. */
  date: string;
  categoryId: string;
  description: string;
  partyType: PartyType;
  customerId: string | null;
  supplierId: string | null;
  documentType: DocumentType | null;
  monthlyInterestPercent: number | null;
  latePenaltyPercent: number | null;
  /** Open installments (due date and amount); one row when paid now. */
  rows: { dueDate: string; amountCents: number }[];
  method: string | null;
  /** Paid now from (or into) this account, on `date`. */
  paid: { cashAccountId: string } | null;
}

/** Writes a checked entry: the title, and for one paid now its settlement on its own date. */
function bookEntry(store: Pick<StoreFinance, "finance" | "storeId">, entry: NewEntry): StubFinanceTitle {
  const id = newId("tit");
  const installments: StubFinanceInstallment[] = entry.rows.map((row, index) => ({
    id: `${id}-${index + 1}`, number: index + 1, dueDate: row.dueDate, amountCents: row.amountCents,
    status: "aberta", paidCents: 0, expectedMethod: entry.paid ? null : entry.method, cancelReason: null,
  }));
  const title: StubFinanceTitle = {
    id, storeId: store.storeId, customerId: entry.customerId, supplierId: entry.supplierId, partyType: entry.partyType, description: entry.description,
    direction: titleDirectionOf(entry.direction), categoryId: entry.categoryId, date: entry.date, documentType: entry.documentType,
    monthlyInterestPercent: entry.monthlyInterestPercent, latePenaltyPercent: entry.latePenaltyPercent, installments,
  };
  store.finance.titles.push(title);
  if (entry.paid) settleInstallment(store, title, installments[0]!, installments[0]!.amountCents, entry.date, entry.paid.cashAccountId, entry.method);
  return title;
}
