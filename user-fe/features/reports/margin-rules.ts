// The margin report's decisions: its sorts, how a row is labelled, and the CSV file.

import { csvDocument, formatDateOnly, quotedCsvText, toCents } from "@/shared/format";
import type { MarginGroupBy, MarginReport, MarginRow, MarginWithoutCostRow } from "./api";

export const MARGIN_GROUP_LABELS: Record<MarginGroupBy, string> = { product: "Produto", category: "Categoria", day: "Dia" };

export const MARGIN_SORTS = [
  { value: "marginDesc", label: "Maior margem (R$)" },
  { value: "percentDesc", label: "Maior margem (%)" },
  { value: "percentAsc", label: "Menor margem (%)" },
  { value: "revenueDesc", label: "Maior receita" },
] as const;
export type MarginSort = (typeof MARGIN_SORTS)[number]["value"];

const byPercent = (direction: 1 | -1) => (a: MarginRow, b: MarginRow) => {
  if (a.marginPercent === null || b.marginPercent === null) {
    if (a.marginPercent === b.marginPercent) return 0;
    // Without a percentage a row sorts last when the highest come first, and first otherwise.
    return (a.marginPercent === null ? 1 : -1) * (direction === -1 ? 1 : -1);
  }
  return (a.marginPercent - b.marginPercent) * direction;
};

const COMPARERS: Record<MarginSort, (a: MarginRow, b: MarginRow) => number> = {
  marginDesc: (a, b) => b.margin - a.margin,
  percentDesc: byPercent(-1),
  percentAsc: byPercent(1),
  revenueDesc: (a, b) => b.revenue - a.revenue,
};

export function sortMarginRows(rows: readonly MarginRow[], sort: MarginSort): MarginRow[] {
  return [...rows].sort(COMPARERS[sort] ?? COMPARERS.marginDesc);
}

export function marginRowLabel(row: { key: string; label: string }, groupBy: MarginGroupBy): string {
  return groupBy === "day" ? formatDateOnly(row.key) : row.label;
}

const SEPARATOR = ";";

// Two decimals, a decimal comma, no thousands separator, through centavos so 0.1 + 0.2 is 0,30.
function amountCell(amount: number): string {
  const cents = toCents(amount);
  const whole = Math.abs(cents);
  return (cents < 0 ? "-" : "") + Math.floor(whole / 100) + "," + String(whole % 100).padStart(2, "0");
}

const percentCell = (value: number | null) => (value === null ? "" : amountCell(value));

// Quantities keep their decimals (up to the three a quantity has), without float noise.
function quantityCell(quantity: number): string {
  return String(Math.round(quantity * 1000) / 1000 + 0).replace(".", ",");
}

const text = (value: string) => quotedCsvText(value, SEPARATOR);
const line = (cells: readonly string[]) => cells.join(SEPARATOR);
// A day (dd/mm/aaaa, digits and slashes only) stays a date for the spreadsheet, in quotes like
// every label; a product or category name is text, kept as text.
const labelCell = (row: { key: string; label: string }, groupBy: MarginGroupBy) =>
  groupBy === "day" ? `"${marginRowLabel(row, groupBy)}"` : text(marginRowLabel(row, groupBy));

export function marginCsv(report: MarginReport, rows: readonly MarginRow[]): string {
  const groupLabel = MARGIN_GROUP_LABELS[report.groupBy];
  const measures = (m: Omit<MarginRow, "key" | "label" | "quantity">) => [
    amountCell(m.revenue),
    amountCell(m.cost),
    amountCell(m.margin),
    percentCell(m.marginPercent),
    amountCell(m.cardFee),
    amountCell(m.marginAfterFee),
    percentCell(m.marginAfterFeePercent),
  ];
  const lines = [
    line([groupLabel, "Quantidade", "Receita líquida", "Custo", "Margem", "Margem %", "Taxa de cartão", "Margem após taxa", "Margem após taxa %"]),
    ...rows.map((row) => line([labelCell(row, report.groupBy), quantityCell(row.quantity), ...measures(row)])),
    line([text("Total com custo"), "", ...measures(report.totals)]),
  ];
  if (report.withoutCost.rows.length > 0) {
    lines.push(
      "",
      text("Sem custo cadastrado (fora da margem)"),
      line([groupLabel, "Quantidade", "Receita líquida"]),
      ...report.withoutCost.rows.map((row: MarginWithoutCostRow) =>
        line([labelCell(row, report.groupBy), quantityCell(row.quantity), amountCell(row.revenue)]),
      ),
    );
  }
  return csvDocument(lines);
}

export const marginCsvFileName = (from: string, to: string) => `margem-${from}-a-${to}.csv`;
