// Recurring entries: a receivable or payable that repeats its amount every period. Each
// occurrence becomes a title of its own once it is due within 45 days, by itself: every read of
// the store's finance catches up first (catch-up.ts). Pausing and ending stop new titles and never
// remove those already made.

import { HttpError } from "../errors.js";
import { paginate } from "../paging.js";
import { addMonthsToDate } from "../purchases/payables.js";
import { shopDayPlus, shopToday } from "../shop-day.js";
import { json, noContent } from "../reply.js";
import { bodyOf, newId, type Body } from "../fields.js";
import { openDayFor, refuseClosedMonth } from "./closed-months.js";
import { category, date, party, percent, refuseField } from "./entries.js";
import type { StoreFinance } from "./figures.js";
import { centsOf, reais } from "./money.js";
import { titleDirectionOf, type RecurrenceFrequency, type StubRecurrence } from "./records.js";
import { DESCRIPTION_MAX, boundedText } from "../text-bounds.js";
import type { Customer } from "../records.js";
import type { PurchasingState } from "../purchases/records.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { customers: Customer[]; purchasing: PurchasingState };

const GENERATION_DAYS = 45;
const MAX_OCCURRENCES = 999;
const FREQUENCIES: readonly RecurrenceFrequency[] = ["weekly", "biweekly", "monthly", "quarterly", "semiannual", "yearly"];
const MONTHS: Partial<Record<RecurrenceFrequency, number>> = { monthly: 1, quarterly: 3, semiannual: 6, yearly: 12 };
const DAY_MS = 86_400_000;
const NOT_FOUND = "Recorrência não encontrada.";

function addDays(dateOnly: string, days: number): string {
  return new Date(Date.parse(dateOnly + "T00:00:00Z") + days * DAY_MS).toISOString().slice(0, 10);
}

/** The n-th due date (0 is the first), counted from the start so a short month never shifts the rest. */
export function occurrenceDate(recurrence: Pick<StubRecurrence, "startDate" | "frequency">, n: number): string {
  const months = MONTHS[recurrence.frequency];
  if (months !== undefined) return addMonthsToDate(recurrence.startDate, n * months);
  return addDays(recurrence.startDate, n * (recurrence.frequency === "weekly" ? 7 : 14));
}

const hasOccurrence = (recurrence: StubRecurrence, n: number) =>
  (recurrence.occurrences === null || n < recurrence.occurrences) && (recurrence.endDate === null || occurrenceDate(recurrence, n) <= recurrence.endDate);

/** Turns every occurrence due within 45 days into a title, and completes a recurrence with none left. */
export function generateDue(store: StoreFinance, recurrence: StubRecurrence, horizon = shopDayPlus(GENERATION_DAYS)): void {
  if (recurrence.status !== "active") return;
  while (hasOccurrence(recurrence, recurrence.generated) && occurrenceDate(recurrence, recurrence.generated) <= horizon) {
    const n = recurrence.generated;
    const dueDate = occurrenceDate(recurrence, n);
    const id = `${recurrence.id}-t${n + 1}`;
    store.finance.titles.push({
      id, storeId: recurrence.storeId, customerId: recurrence.customerId, supplierId: recurrence.supplierId, partyType: recurrence.partyType,
      // An occurrence made late, with its day in a month closed meanwhile, counts in today's month.
      description: recurrence.description, direction: recurrence.direction, categoryId: recurrence.categoryId, date: openDayFor(store, dueDate), documentType: null,
      monthlyInterestPercent: recurrence.monthlyInterestPercent, latePenaltyPercent: recurrence.latePenaltyPercent,
      installments: [{ id: `${id}-1`, number: 1, dueDate, amountCents: recurrence.amountCents, status: "aberta", paidCents: 0, expectedMethod: null, cancelReason: null }],
    });
    recurrence.generated += 1;
  }
  if (!hasOccurrence(recurrence, recurrence.generated)) recurrence.status = "completed";
}

function answer(ctx: RequestOf<State>, recurrence: StubRecurrence) {
  const months = MONTHS[recurrence.frequency] !== undefined;
  const next = (recurrence.status === "active" || recurrence.status === "paused") && hasOccurrence(recurrence, recurrence.generated) ? occurrenceDate(recurrence, recurrence.generated) : null;
  const partyName =
    recurrence.partyType === "customer"
      ? (ctx.state.customers.find((customer) => customer.id === recurrence.customerId)?.name ?? null)
      : recurrence.partyType === "supplier"
        ? (ctx.state.purchasing.suppliers.find((supplier) => supplier.id === recurrence.supplierId)?.name ?? null)
        : null;
  return {
    id: recurrence.id,
    direction: recurrence.direction,
    description: recurrence.description,
    partyName,
    categoryId: recurrence.categoryId,
    frequency: recurrence.frequency,
    amount: reais(recurrence.amountCents),
    dueDay: months ? Number(recurrence.startDate.slice(8, 10)) : null,
    nextOccurrence: next,
    occurrences: recurrence.occurrences,
    endDate: recurrence.endDate,
    status: recurrence.status,
  };
}

function description(body: Body): string {
  const text = typeof body.description === "string" ? boundedText(body.description, "Descrição", DESCRIPTION_MAX) : "";
  if (text === "") throw new HttpError(422, "Informe a descrição.");
  return text;
}

export function createRecurrence(ctx: RequestOf<State>, store: StoreFinance) {
  const body = bodyOf(ctx);
  const direction = body.direction;
  if (direction !== "in" && direction !== "out") throw new HttpError(422, "Direção inválida: use in ou out.");
  const amountCents = centsOf(body.amount, "Valor");
  const chosen = category(ctx, store, body.categoryId, direction);
  const text = description(body);
  if (!FREQUENCIES.includes(body.frequency as RecurrenceFrequency)) throw new HttpError(422, "Frequência inválida.");
  const startDate = date(body.startDate, "Primeiro vencimento");
  const hasEnd = body.endDate !== undefined && body.endDate !== null;
  const hasCount = body.occurrences !== undefined && body.occurrences !== null;
  if (hasEnd && hasCount) throw new HttpError(422, "Informe a última data ou o número de vezes, não os dois.");
  const endDate = hasEnd ? date(body.endDate, "Última data") : null;
  if (endDate !== null && endDate < startDate) throw new HttpError(422, "A última data não pode ser antes do primeiro vencimento.");
  const occurrences = hasCount ? body.occurrences : null;
  if (occurrences !== null && (!Number.isInteger(occurrences) || (occurrences as number) < 1 || (occurrences as number) > MAX_OCCURRENCES)) {
    throw new HttpError(422, `Número de vezes: informe um número inteiro de 1 a ${MAX_OCCURRENCES}.`);
  }
  const who = party(ctx, store, body);
  if (direction === "out") for (const field of ["monthlyInterestPercent", "latePenaltyPercent"]) refuseField(body, field, `Um pagamento não leva ${field}.`);
  const recurrence: StubRecurrence = {
    id: newId("rec"), storeId: store.storeId, direction: titleDirectionOf(direction), description: text, partyType: who.partyType,
    customerId: who.customerId, supplierId: who.supplierId, categoryId: chosen.id, frequency: body.frequency as RecurrenceFrequency,
    amountCents, startDate, endDate, occurrences: occurrences as number | null,
    monthlyInterestPercent: percent(body, "monthlyInterestPercent", "Juros ao mês"), latePenaltyPercent: percent(body, "latePenaltyPercent", "Multa"),
    status: "active", generated: 0,
  };
  // Occurrences already due become titles at once; none may fall in a closed month.
  for (let n = 0; hasOccurrence(recurrence, n) && occurrenceDate(recurrence, n) <= shopDayPlus(GENERATION_DAYS); n += 1) refuseClosedMonth(store, occurrenceDate(recurrence, n));
  store.finance.recurrences.push(recurrence);
  generateDue(store, recurrence);
  return json(answer(ctx, recurrence), 201);
}

function mine(ctx: RequestOf<State>, store: StoreFinance): StubRecurrence {
  const found = store.finance.recurrences.find((recurrence) => recurrence.storeId === store.storeId && recurrence.id === ctx.params.id);
  if (!found) throw new HttpError(404, NOT_FOUND);
  return found;
}

export function listRecurrences(ctx: RequestOf<State>, store: StoreFinance) {
  const direction = ctx.query.get("direction");
  if (direction !== null && direction !== "receivable" && direction !== "payable") throw new HttpError(400, "Direção inválida: use receivable ou payable.");
  const rows = store.finance.recurrences.filter((recurrence) => recurrence.storeId === store.storeId && (direction === null || recurrence.direction === direction));
  for (const recurrence of rows) generateDue(store, recurrence);
  return json(paginate(rows.map((recurrence) => answer(ctx, recurrence)), ctx.query));
}

export function updateRecurrence(ctx: RequestOf<State>, store: StoreFinance) {
  const recurrence = mine(ctx, store);
  if (recurrence.status === "ended") throw new HttpError(409, "Esta recorrência foi encerrada.");
  const body = bodyOf(ctx);
  const amountCents = centsOf(body.amount, "Valor");
  const text = description(body);
  const categoryId = body.categoryId === undefined ? recurrence.categoryId : category(ctx, store, body.categoryId, recurrence.direction === "receivable" ? "in" : "out").id;
  // Only the occurrences still to come change; the titles already made keep what they had.
  Object.assign(recurrence, { amountCents, description: text, categoryId });
  return json(answer(ctx, recurrence));
}

const MOVES = {
  pause: { from: ["active"], to: "paused", refusal: "Só uma recorrência ativa pode ser pausada." },
  resume: { from: ["paused"], to: "active", refusal: "Só uma recorrência pausada pode ser retomada." },
  end: { from: ["active", "paused", "completed"], to: "ended", refusal: "Esta recorrência já foi encerrada." },
} as const;

export function moveRecurrence(ctx: RequestOf<State>, store: StoreFinance, move: keyof typeof MOVES) {
  const recurrence = mine(ctx, store);
  const rule = MOVES[move];
  if (!(rule.from as readonly string[]).includes(recurrence.status)) throw new HttpError(409, rule.refusal);
  recurrence.status = rule.to;
  if (move === "resume") {
    // What fell due while paused is skipped, not billed late.
    while (hasOccurrence(recurrence, recurrence.generated) && occurrenceDate(recurrence, recurrence.generated) < shopToday()) recurrence.generated += 1;
    generateDue(store, recurrence);
  }
  return noContent();
}
