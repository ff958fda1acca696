// The month's closing and the income statement, both by competence (the month of a title's
// `date`, not the month its money moved) and summed in centavos. A cancelled installment counts
// nowhere. The closing splits each category into what carries an invoice and what does not.

import type { StoreFinance } from "./figures.js";

/** A store's titles and categories; the closing needs no set-up, the package reads it too. */
export type StoreBooks = Pick<StoreFinance, "finance" | "storeId">;
import type { FlowDirection, StubFinanceCategory, StubFinanceTitle } from "./records.js";

export interface ClosingCents {
  group: FlowDirection;
  categoryId: string;
  categoryName: string;
  total: number;
  withInvoice: number;
  withoutInvoice: number;
}

const sum = (values: number[]) => values.reduce((total, value) => total + value, 0);
const groupOf = (title: StubFinanceTitle): FlowDirection => (title.direction === "receivable" ? "in" : "out");

/** The title's standing amount in centavos: its installments less the cancelled ones. */
const titleCents = (title: StubFinanceTitle) => sum(title.installments.filter((installment) => installment.status !== "cancelada").map((installment) => installment.amountCents));

function competenceTitles({ finance, storeId }: StoreBooks, months: readonly string[]) {
  return finance.titles.filter((title) => title.storeId === storeId && months.includes(title.date.slice(0, 7)));
}

function categoryById({ finance, storeId }: StoreBooks): Map<string, StubFinanceCategory> {
  return new Map(finance.categories.filter((category) => category.storeId === storeId).map((category) => [category.id, category]));
}

const byName = (a: { categoryName: string }, b: { categoryName: string }) => a.categoryName.localeCompare(b.categoryName, "pt-BR");

/** One row per group and category that moved in the month: "in" rows first, each group by name. */
export function monthClosing(store: StoreBooks, month: string): ClosingCents[] {
  const categories = categoryById(store);
  const rows = new Map<string, ClosingCents>();
  for (const title of competenceTitles(store, [month])) {
    const cents = titleCents(title);
    if (cents === 0) continue;
    const group = groupOf(title);
    const key = group + "\u0000" + title.categoryId;
    const row = rows.get(key) ?? { group, categoryId: title.categoryId, categoryName: categories.get(title.categoryId)?.name ?? "", total: 0, withInvoice: 0, withoutInvoice: 0 };
    row.total += cents;
    if (title.documentType === "nota_fiscal") row.withInvoice += cents;
    else row.withoutInvoice += cents;
    rows.set(key, row);
  }
  const all = [...rows.values()];
  return [...all.filter((row) => row.group === "in").sort(byName), ...all.filter((row) => row.group === "out").sort(byName)];
}

export interface DreCategoryCents {
  categoryId: string;
  categoryName: string;
  values: number[];
  total: number;
}

export interface DreLineCents {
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
  const perCategory = (group: FlowDirection, sign: 1 | -1): DreCategoryCents[] => {
    const found = new Map<string, DreCategoryCents>();
    for (const title of competenceTitles(store, months)) {
      if (groupOf(title) !== group) continue;
      const cents = titleCents(title);
      if (cents === 0) continue;
      const entry = found.get(title.categoryId) ?? { categoryId: title.categoryId, categoryName: categories.get(title.categoryId)?.name ?? "", values: months.map(() => 0), total: 0 };
      entry.values[months.indexOf(title.date.slice(0, 7))]! += sign * cents;
      entry.total += sign * cents;
      found.set(title.categoryId, entry);
    }
    return [...found.values()].sort(byName);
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
