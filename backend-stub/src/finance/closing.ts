// The month's closing and the income statement, both by competence (the month of a title's
// `date`, not the month its money moved) and summed in centavos. A cancelled installment is taken
// back out in the month it was cancelled, or counts nowhere when cancelled by the end of its own
// month. The side entries a settlement books (card fee, penalty, interest) are income or expense
// of their own categories in the month of their settlement, and their reversal undoes them in the
// month of the reversal. The closing splits each category into what carries an invoice and what
// does not.

import type { StoreFinance } from "./figures.js";
import { monthOf, sum } from "./movements.js";
import type { FlowDirection, StubFinanceCategory, StubFinanceTitle } from "./records.js";

/** A store's titles and categories; the closing needs no set-up, the package reads it too. */
export type StoreBooks = Pick<StoreFinance, "finance" | "storeId">;

export interface ClosingCents {
  group: FlowDirection;
  categoryId: string;
  categoryName: string;
  total: number;
  withInvoice: number;
  withoutInvoice: number;
}

const groupOf = (title: StubFinanceTitle): FlowDirection => (title.direction === "receivable" ? "in" : "out");

/** One amount booked by competence: income or expense (positive) of a category in a month; negative takes it back. */
interface Booked {
  month: string;
  group: FlowDirection;
  categoryId: string;
  cents: number;
  withInvoice: boolean;
}

function booked(store: StoreBooks, categories: Map<string, StubFinanceCategory>, months: readonly string[]): Booked[] {
  // Only the asked months' amounts are made: a year's titles hold thousands of installments.
  const asked = new Set(months);
  const found: Booked[] = [];
  const add = (month: string, group: FlowDirection, categoryId: string, cents: number, withInvoice: boolean) => {
    if (asked.has(month)) found.push({ month, group, categoryId, cents, withInvoice });
  };
  for (const title of store.finance.titles) {
    if (title.storeId !== store.storeId) continue;
    const group = groupOf(title);
    const withInvoice = title.documentType === "nota_fiscal";
    const own = monthOf(title.date);
    for (const installment of title.installments) {
      if (installment.status === "cancelada") {
        const cancelled = installment.cancelledOn === undefined ? own : monthOf(installment.cancelledOn);
        if (cancelled <= own) continue;
        add(cancelled, group, title.categoryId, -installment.amountCents, withInvoice);
      }
      add(own, group, title.categoryId, installment.amountCents, withInvoice);
    }
  }
  for (const settlement of store.finance.settlements) {
    if (settlement.storeId !== store.storeId || settlement.categoryId === undefined) continue;
    const group = categories.get(settlement.categoryId)?.direction ?? (settlement.amountCents > 0 ? "in" : "out");
    add(monthOf(settlement.settledAt), group, settlement.categoryId, group === "in" ? settlement.amountCents : -settlement.amountCents, false);
  }
  return found;
}

function categoryById({ finance, storeId }: StoreBooks): Map<string, StubFinanceCategory> {
  return new Map(finance.categories.filter((category) => category.storeId === storeId).map((category) => [category.id, category]));
}

const byName = (a: { categoryName: string }, b: { categoryName: string }) => a.categoryName.localeCompare(b.categoryName, "pt-BR");

/** One row per group and category that moved in the month: "in" rows first, each group by name. */
export function monthClosing(store: StoreBooks, month: string): ClosingCents[] {
  const categories = categoryById(store);
  const rows = new Map<string, ClosingCents>();
  for (const entry of booked(store, categories, [month])) {
    const key = entry.group + "\u0000" + entry.categoryId;
    const row = rows.get(key) ?? { group: entry.group, categoryId: entry.categoryId, categoryName: categories.get(entry.categoryId)?.name ?? "", total: 0, withInvoice: 0, withoutInvoice: 0 };
    row.total += entry.cents;
    if (entry.withInvoice) row.withInvoice += entry.cents;
    else row.withoutInvoice += entry.cents;
    rows.set(key, row);
  }
  const all = [...rows.values()].filter((row) => row.withInvoice !== 0 || row.withoutInvoice !== 0);
  return [...all.filter((row) => row.group === "in").sort(byName), ...all.filter((row) => row.group === "out").sort(byName)];
}

export interface DreCategoryCents {
  categoryId: string;
  categoryName: string;
  values: number[];
  total: number;
}

interface DreLineCents {
  key: string;
  label: string;
  subtotal: boolean;
  values: number[];
  total: number;
  verticalPct: (number | null)[];
  verticalPctTotal: number | null;
  categories: DreCategoryCents[];
}

export interface DreCents {
  months: string[];
  lines: DreLineCents[];
  excluded: { total: number; categories: DreCategoryCents[] };
}

/** The months from `from` to `to`, both included, oldest first. */
export function monthsBetween(from: string, to: string): string[] {
  const months: string[] = [];
  let [year, month] = from.split("-").map(Number) as [number, number];
  for (let current = from; current <= to; current = `${year}-${String(month).padStart(2, "0")}`) {
    months.push(current);
    month += 1;
    if (month > 12) [year, month] = [year + 1, 1];
  }
  return months;
}

/** Share of gross revenue in percent with one decimal, halves away from zero; null without revenue. */
function shareOf(cents: number, grossCents: number): number | null {
  if (grossCents <= 0) return null;
  const tenths = Math.round((Math.abs(cents) * 1000) / grossCents);
  return (cents < 0 ? -tenths : tenths) / 10;
}

// Revenue per category, expenses per category (negative, as they reduce the result), and the result.
export function dreReport(store: StoreFinance, months: string[]): DreCents {
  const categories = categoryById(store);
  const entries = booked(store, categories, months);
  const perCategory = (group: FlowDirection, sign: 1 | -1): DreCategoryCents[] => {
    const found = new Map<string, DreCategoryCents>();
    for (const entry of entries) {
      if (entry.group !== group) continue;
      const row = found.get(entry.categoryId) ?? { categoryId: entry.categoryId, categoryName: categories.get(entry.categoryId)?.name ?? "", values: months.map(() => 0), total: 0 };
      row.values[months.indexOf(entry.month)]! += sign * entry.cents;
      row.total += sign * entry.cents;
      found.set(entry.categoryId, row);
    }
    return [...found.values()].filter((row) => row.values.some((value) => value !== 0)).sort(byName);
  };
  const revenue = perCategory("in", 1);
  const expenses = perCategory("out", -1);
  const column = (list: DreCategoryCents[], index: number) => sum(list.map((entry) => entry.values[index]!));
  const gross = months.map((_, index) => column(revenue, index));
  const grossTotal = sum(gross);
  const line = (key: string, label: string, subtotal: boolean, values: number[], lineCategories: DreCategoryCents[]): DreLineCents => {
    const total = sum(values);
    return { key, label, subtotal, values, total, verticalPct: values.map((value, index) => shareOf(value, gross[index]!)), verticalPctTotal: shareOf(total, grossTotal), categories: lineCategories };
  };
  const expenseValues = months.map((_, index) => column(expenses, index));
  return {
    months,
    lines: [
      line("receita_bruta", "Receita bruta", false, gross, revenue),
      line("despesas", "Despesas", false, expenseValues, expenses),
      line("resultado", "Resultado do período", true, months.map((_, index) => gross[index]! + expenseValues[index]!), []),
    ],
    excluded: { total: 0, categories: [] },
  };
}
