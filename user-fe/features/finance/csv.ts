// The finance exports: byte-order mark, ";" between cells, CR LF between lines and none after the
// last, every cell guarded against formulas; money as 12,50 and -80,00 without thousands.

import { csvValue, toCents, toCsvLine, type CsvCell } from "@/shared/format";

const FINANCE_CSV_TYPE = "text/csv;charset=utf-8";

export function csvMoney(amount: number): string {
  const cents = toCents(amount);
  const whole = Math.trunc(Math.abs(cents) / 100);
  const rest = String(Math.abs(cents) % 100).padStart(2, "0");
  return (cents < 0 ? "-" : "") + whole + "," + rest;
}

/** A money cell the spreadsheet reads as a number: 12,50 and -80,00. Every other cell is text. */
export const moneyCell = (amount: number): CsvCell => csvValue(csvMoney(amount));

export type FinanceCsvRow = readonly CsvCell[];

export function financeCsvText(rows: readonly FinanceCsvRow[], options: { quoteAll?: boolean } = {}): string {
  return "\uFEFF" + rows.map((cells) => toCsvLine(cells, ";", options)).join("\r\n");
}

export function financeCsvBlob(rows: readonly FinanceCsvRow[], options: { quoteAll?: boolean } = {}): Blob {
  return new Blob([financeCsvText(rows, options)], { type: FINANCE_CSV_TYPE });
}

