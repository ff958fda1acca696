// The import's pure decisions: header matching, the template, the error-rows file, the rows
// table's filters and pages.

import { csvDocument, csvValue, toCsvLine, type CsvCell } from "@/shared/format";
import { IMPORT_FIELDS, type ImportKind, type ImportMapping, type ImportSource } from "./fields";
import type { ImportCommitResult, ImportRowResult } from "./records";
import { IMPORT_TABS, IMPORT_TEXTS as T } from "./texts";

const CSV_SEPARATOR = ";";
export const CSV_TYPE = "text/csv;charset=utf-8";

/** Accents and case dropped, every run of other characters one blank: "Preço de Venda " is "preco de venda". */
export function normalizeHeader(header: string): string {
  return header
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase()
    .replace(/\s+/g, " ")
    .trim()
    .replace(/[^a-z0-9]+/g, " ")
    .trim();
}

function candidatesOf(field: (typeof IMPORT_FIELDS)[ImportKind][number], source: ImportSource): string[] {
  const own = field.own === undefined ? [] : [field.own];
  return [...(source === "vendaLume" ? [...own, ...field.bling] : [...field.bling, ...own]), ...field.aliases];
}

/** Each field takes the first of its candidate headers found in a column no earlier field took. */
export function detectImportMapping(headers: readonly string[], kind: ImportKind, source: ImportSource): ImportMapping {
  const columnOf = new Map<string, number>();
  headers.forEach((header, index) => {
    const text = normalizeHeader(header);
    if (text !== "" && !columnOf.has(text)) columnOf.set(text, index);
  });
  const taken = new Set<number>();
  const mapping: ImportMapping = {};
  for (const field of IMPORT_FIELDS[kind]) {
    mapping[field.key] = null;
    for (const candidate of candidatesOf(field, source)) {
      const column = columnOf.get(normalizeHeader(candidate));
      if (column !== undefined && !taken.has(column)) {
        mapping[field.key] = column;
        taken.add(column);
        break;
      }
    }
  }
  return mapping;
}

/** The store's own template: the header line of the fields that have an own header. */
export function importTemplate(kind: ImportKind): string {
  const headers = IMPORT_FIELDS[kind].flatMap((field) => (field.own === undefined ? [] : [field.own]));
  return csvDocument([toCsvLine(headers, CSV_SEPARATOR)]);
}

// The rows go back to be corrected and imported again: a cell that is a plain number in the
// Brazilian form ("-80,00", "1.234") goes as the number the sheet had; everything else is text,
// guarded like every text cell.
const PLAIN_NUMBER = /^-?(\d+|\d{1,3}(\.\d{3})+)(,\d+)?$/;
const sheetCell = (cell: string): CsvCell => (PLAIN_NUMBER.test(cell) ? csvValue(cell) : cell);

/** The rows the commit refused, with the sheet's headers, to be corrected and imported again. */
export function errorRowsCsv(result: Pick<ImportCommitResult, "headers" | "errorRows">): string {
  const lines: CsvCell[][] = [[T.errorsHeaderLine, ...result.headers, T.errorsHeaderMessages]];
  for (const row of result.errorRows) {
    lines.push([csvValue(String(row.line)), ...result.headers.map((_, index) => sheetCell(row.cells[index] ?? "")), row.messages.join(" | ")]);
  }
  return csvDocument(lines.map((cells) => toCsvLine(cells, CSV_SEPARATOR)));
}

export function missingRequiredLabels(kind: ImportKind, mapping: ImportMapping): string[] {
  return IMPORT_FIELDS[kind].filter((field) => field.required && (mapping[field.key] ?? null) === null).map((field) => field.label);
}

export function columnOptions(headers: readonly string[]): { value: string; label: string }[] {
  return headers.map((header, index) => ({ value: String(index), label: header.trim() !== "" ? header : T.unnamedColumn(index + 1) }));
}

/** The first non-empty value of a column in the sample. */
export function sampleValue(sample: readonly (readonly string[])[], column: number): string | null {
  for (const row of sample) {
    const value = row[column];
    if (value !== undefined && value.trim() !== "") return value;
  }
  return null;
}

export type RowFilter = "all" | "errors" | "warnings";

export function rowsOfFilter(rows: readonly ImportRowResult[], filter: RowFilter): ImportRowResult[] {
  if (filter === "errors") return rows.filter((row) => row.action === "error");
  if (filter === "warnings") return rows.filter((row) => row.messages.some((message) => message.level === "warning"));
  return [...rows];
}

export const ROWS_PAGE = 200;

/** How many more rows "Mostrar mais" offers, of how many not yet drawn; null when all are drawn. */
export function moreRows(total: number, shown: number): { next: number; rest: number } | null {
  const rest = total - shown;
  return rest > 0 ? { next: Math.min(ROWS_PAGE, rest), rest } : null;
}

export function offeredKinds(hasFeature: (key: NonNullable<(typeof IMPORT_TABS)[number]["feature"]>) => boolean) {
  return IMPORT_TABS.filter((tab) => tab.feature === undefined || hasFeature(tab.feature));
}

export function kindOfQuery(tipo: string | null, offered: readonly { kind: ImportKind }[]): ImportKind {
  return offered.find((tab) => tab.kind === tipo)?.kind ?? "products";
}

export function importOptionsOf(kind: ImportKind, mapping: ImportMapping, updateExisting: boolean, direction: "receivable" | "payable", defaultCategoryId: string | null) {
  return kind === "titles" ? { mapping, updateExisting: false, direction, defaultCategoryId } : { mapping, updateExisting };
}
