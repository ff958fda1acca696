// The month closing's sums and its CSV: every sum over the rows is taken in centavos, so ten
// rows of R$ 0,10 make R$ 1,00 and the balance never shows a floating-point remainder.

import { fromCents, toCents } from "@/shared/format";
import { moneyCell, type FinanceCsvRow } from "./csv";
import type { ClosingRow, FlowDirection } from "./records";
import { CLOSING_TEXTS as T } from "./report-texts";

export const CLOSING_COLUMNS = ["total", "withInvoice", "withoutInvoice"] as const;
type ClosingColumn = (typeof CLOSING_COLUMNS)[number];
export type ClosingSums = Record<ClosingColumn, number>;

export const CLOSING_GROUPS: readonly { group: FlowDirection; title: string; totalLabel: string }[] = [
  { group: "in", title: T.groupIn, totalLabel: T.totalIn },
  { group: "out", title: T.groupOut, totalLabel: T.totalOut },
];

const sumCents = (rows: readonly ClosingRow[], column: ClosingColumn) => rows.reduce((cents, row) => cents + toCents(row[column]), 0);

/** The group's sums of each column, in reais computed from centavos. */
export function groupSums(rows: readonly ClosingRow[], group: FlowDirection): ClosingSums {
  const mine = rows.filter((row) => row.group === group);
  return { total: fromCents(sumCents(mine, "total")), withInvoice: fromCents(sumCents(mine, "withInvoice")), withoutInvoice: fromCents(sumCents(mine, "withoutInvoice")) };
}

/** What came in less what went out, per column. */
export function monthBalance(rows: readonly ClosingRow[]): ClosingSums {
  const balance = (column: ClosingColumn) => {
    const entered = sumCents(rows.filter((row) => row.group === "in"), column);
    const left = sumCents(rows.filter((row) => row.group === "out"), column);
    return fromCents(entered - left);
  };
  return { total: balance("total"), withInvoice: balance("withInvoice"), withoutInvoice: balance("withoutInvoice") };
}

/** The file's lines: the header, then one line per row in the answer's order. */
export function closingCsvRows(rows: readonly ClosingRow[]): FinanceCsvRow[] {
  return [
    [...T.csvHeader],
    ...rows.map((row) => [row.group === "in" ? T.groupIn : T.groupOut, row.categoryName, moneyCell(row.total), moneyCell(row.withInvoice), moneyCell(row.withoutInvoice)]),
  ];
}
