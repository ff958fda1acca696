// Settlements ("baixas") and their reversals. A settlement moves an installment's open amount into
// or out of a cash account; an `actualAmount` different from the allocation books the difference
// as side entries tied to it: a shortfall as the card fee, an excess as penalty and interest. A
// reversal books the opposite amount today, reopens the installment and takes the side entries
// with it; reversal records and side entries are never reversed themselves.

import { HttpError } from "../errors.js";
import { shopToday } from "../shop-day.js";
import { json } from "../reply.js";
import { bodyOf, newId } from "../fields.js";
import { refuseClosedMonth } from "./closed-months.js";
import { financeDay } from "./date-window.js";
import type { StoreFinance } from "./figures.js";
import { centsOf, lateChargeCents } from "./money.js";
import { learnFee } from "./payment-terms.js";
import { outstandingCents, type StubFinanceInstallment, type StubFinanceTitle, type StubSettlement } from "./records.js";
import type { RequestOf } from "../request.js";

export const CARD_FEE_CATEGORY_ID = "cat-out-card-fee";
const PENALTY_CATEGORY_ID = "cat-in-penalties";
const INTEREST_CATEGORY_ID = "cat-in-interest";
const MAX_ALLOCATIONS = 60;
const REASON_MIN = 3;
const REASON_MAX = 255;

type Books = Pick<StoreFinance, "finance" | "storeId">;

interface Allocation {
  title: StubFinanceTitle;
  installment: StubFinanceInstallment;
  cents: number;
}

function daysBetween(from: string, to: string): number {
  return Math.round((Date.parse(to + "T00:00:00Z") - Date.parse(from + "T00:00:00Z")) / 86_400_000);
}

function findInstallment(store: Books, id: unknown) {
  for (const title of store.finance.titles) {
    if (title.storeId !== store.storeId) continue;
    const installment = title.installments.find((candidate) => candidate.id === id);
    if (installment) return { title, installment };
  }
  return null;
}

function allocationsOf(store: StoreFinance, value: unknown): Allocation[] {
  if (!Array.isArray(value) || value.length < 1 || value.length > MAX_ALLOCATIONS) throw new HttpError(422, `Informe de 1 a ${MAX_ALLOCATIONS} parcelas na baixa.`);
  const seen = new Set<string>();
  const rows = value.map((row: unknown, index): Allocation => {
    const label = `Parcela ${index + 1}`;
    const fields = (typeof row === "object" && row !== null ? row : {}) as Record<string, unknown>;
    const found = findInstallment(store, fields.installmentId);
    if (!found) throw new HttpError(404, "Parcela não encontrada.");
    if (seen.has(found.installment.id)) throw new HttpError(422, "Uma parcela aparece duas vezes na baixa.");
    seen.add(found.installment.id);
    if (found.installment.status === "cancelada") throw new HttpError(409, "Esta parcela está cancelada.");
    const open = outstandingCents(found.installment);
    if (open === 0) throw new HttpError(409, "Esta parcela já está quitada.");
    const cents = centsOf(fields.amount, label);
    if (cents > open) throw new HttpError(422, `${label}: o valor passa do que está em aberto (${(open / 100).toFixed(2).replace(".", ",")}).`);
    return { ...found, cents };
  });
  if (new Set(rows.map((row) => row.title.direction)).size > 1) throw new HttpError(422, "Uma baixa não mistura contas a receber e a pagar.");
  return rows;
}

function settlementRecord(store: Books, fields: Omit<StubSettlement, "id" | "storeId" | "kind" | "reversesId" | "reversalReason" | "parentSettlementId"> & Partial<StubSettlement>): StubSettlement {
  return { id: newId("stl"), storeId: store.storeId, kind: "payment", reversesId: null, reversalReason: null, parentSettlementId: null, ...fields };
}

/** The excess of a late receipt: the penalty due on it first, the rest as interest. */
function excessShares(first: Allocation, excess: number, settledAt: string): { categoryId: string; cents: number }[] {
  const days = daysBetween(first.installment.dueDate, settledAt);
  const penalty = Math.min(excess, lateChargeCents(first.cents, first.title.latePenaltyPercent, null, days));
  return [
    { categoryId: PENALTY_CATEGORY_ID, cents: penalty },
    { categoryId: INTEREST_CATEGORY_ID, cents: excess - penalty },
  ].filter((share) => share.cents > 0);
}

export function createSettlement(ctx: RequestOf<unknown>, store: StoreFinance) {
  const body = bodyOf(ctx);
  const account = store.finance.cashAccounts.find((candidate) => candidate.storeId === store.storeId && candidate.id === body.cashAccountId);
  if (!account) throw new HttpError(404, "Conta não encontrada.");
  if (!account.active) throw new HttpError(422, "Esta conta está inativa.");
  const settledAt = financeDay(body.settledAt, "Data da baixa");
  if (settledAt > shopToday()) throw new HttpError(422, "Data da baixa: não pode ser depois de hoje.");
  refuseClosedMonth(store, settledAt);
  const allocations = allocationsOf(store, body.allocations);
  const receivable = allocations[0]!.title.direction === "receivable";
  const allocated = allocations.reduce((sum, row) => sum + row.cents, 0);
  let actual: number | null = null;
  if (body.actualAmount !== undefined && body.actualAmount !== null) {
    if (!receivable) throw new HttpError(422, "O valor diferente só vale para recebimentos.");
    actual = centsOf(body.actualAmount, "Valor recebido");
  }
  const method = body.method ?? null;
  if (method !== null && (typeof method !== "string" || method.trim() === "")) throw new HttpError(422, "Forma de pagamento inválida.");

  const booked = allocations.map(({ title, installment, cents }) => settleInstallment(store, title, installment, cents, settledAt, account.id, method as string | null));
  const main = booked[0]!;
  const first = allocations[0]!;
  const difference = actual === null ? 0 : actual - allocated;
  const sides = difference < 0 ? [{ categoryId: CARD_FEE_CATEGORY_ID, cents: difference }] : excessShares(first, difference, settledAt);
  if (difference < 0) learnFee(store.finance, store.storeId, (method as string | null) ?? first.installment.expectedMethod, allocated, actual!);
  for (const side of difference === 0 ? [] : sides) bookSideEntry(store, main, side.categoryId, side.cents);
  return json({ id: main.id }, 201);
}

/** Moves `cents` of an installment into (receivable) or out of (payable) a cash account on `day`. */
export function settleInstallment(store: Books, title: StubFinanceTitle, installment: StubFinanceInstallment, cents: number, day: string, cashAccountId: string, method: string | null): StubSettlement {
  installment.paidCents += cents;
  if (installment.paidCents >= installment.amountCents) installment.status = "paga";
  const record = settlementRecord(store, { titleId: title.id, installmentId: installment.id, amountCents: (title.direction === "receivable" ? 1 : -1) * cents, settledAt: day, cashAccountId, method });
  store.finance.settlements.push(record);
  return record;
}

/** Books signed `cents` beside a settlement, under a category of its own (card fee, penalty, interest). */
export function bookSideEntry(store: Books, main: StubSettlement, categoryId: string, cents: number): StubSettlement {
  const record = settlementRecord(store, {
    titleId: main.titleId, installmentId: main.installmentId, amountCents: cents, settledAt: main.settledAt, cashAccountId: main.cashAccountId,
    method: main.method, parentSettlementId: main.id, categoryId,
  });
  store.finance.settlements.push(record);
  return record;
}

/** A trimmed reason of 3 to 255 characters, or the refusal with the Part's words. */
export function reasonOf(value: unknown, short: string): string {
  const reason = typeof value === "string" ? value.trim() : "";
  if (reason.length < REASON_MIN) throw new HttpError(422, short);
  if (reason.length > REASON_MAX) throw new HttpError(422, `O motivo tem no máximo ${REASON_MAX} caracteres.`);
  return reason;
}

const isReversed = (store: Books, settlement: StubSettlement) => store.finance.settlements.some((other) => other.reversesId === settlement.id);

/** Settlements of a title that still count: neither reversal records nor reversed ones. */
export function activeSettlements(store: Books, titleId: string): StubSettlement[] {
  return store.finance.settlements.filter((settlement) => settlement.storeId === store.storeId && settlement.titleId === titleId && settlement.reversesId === null && !isReversed(store, settlement));
}

/** Books the reversal of a main settlement and of its side entries, today, and reopens the installment. */
export function reverseBooked(store: StoreFinance, settlement: StubSettlement, reason: string): StubSettlement {
  const today = shopToday();
  // Checked before the first write; every reversal of one request is dated the same day.
  refuseClosedMonth(store, today);
  return bookReversal(store, settlement, reason, today);
}

/** The reversal itself, on `day`, with no check: what the system undoes by itself (a cancelled sale) uses it too. */
export function bookReversal(store: Books, settlement: StubSettlement, reason: string, day: string): StubSettlement {
  const sides = store.finance.settlements.filter((other) => other.parentSettlementId === settlement.id && !isReversed(store, other));
  let reversal: StubSettlement | null = null;
  for (const undone of [settlement, ...sides]) {
    const record = settlementRecord(store, {
      titleId: undone.titleId, installmentId: undone.installmentId, amountCents: -undone.amountCents, settledAt: day, cashAccountId: undone.cashAccountId,
      method: undone.method, reversesId: undone.id, reversalReason: reason, ...(undone.categoryId ? { categoryId: undone.categoryId } : {}),
    });
    store.finance.settlements.push(record);
    reversal ??= record;
  }
  const installment = findInstallment(store, settlement.installmentId)?.installment;
  if (installment && installment.status !== "cancelada") {
    installment.paidCents = Math.max(0, installment.paidCents - Math.abs(settlement.amountCents));
    installment.status = installment.paidCents >= installment.amountCents ? "paga" : "aberta";
  }
  return reversal!;
}

export function reverseSettlement(ctx: RequestOf<unknown>, store: StoreFinance) {
  const settlement = store.finance.settlements.find((candidate) => candidate.storeId === store.storeId && candidate.id === ctx.params.id);
  if (!settlement) throw new HttpError(404, "Baixa não encontrada.");
  if (settlement.reversesId !== null) throw new HttpError(409, "Um estorno não se estorna.");
  if (settlement.parentSettlementId !== null) throw new HttpError(409, "Juros, multa ou taxa de outra baixa: estorne a baixa principal.");
  if (isReversed(store, settlement)) throw new HttpError(409, "Esta baixa já foi estornada.");
  const reason = reasonOf(bodyOf(ctx).reason, "Escreva o motivo do estorno (pelo menos 3 letras).");
  const reversal = reverseBooked(store, settlement, reason);
  return json({ id: reversal.id }, 201);
}
