// A spreadsheet opening the file runs a cell that begins with one of these as a formula, so a
// customer's name typed as "=HYPERLINK(...)" could act on the machine of whoever opens the export.
const FORMULA_STARTS = ["=", "+", "-", "@"];

// Amounts are written with a decimal comma ("-12,50", "-1.234,56") and must stay numbers.
const NUMBER = /^[+-]?(\d+|\d{1,3}(\.\d{3})+)(,\d+)?$/;

function neutraliseFormula(cell: string): string {
  const startsLikeFormula = FORMULA_STARTS.some((start) => cell.startsWith(start));
  return startsLikeFormula && !NUMBER.test(cell) ? "'" + cell : cell;
}

function quote(cell: string, separator: string, always: boolean): string {
  const needsQuotes = always || cell.includes(separator) || /["\r\n]/.test(cell);
  return needsQuotes ? `"${cell.replace(/"/g, '""')}"` : cell;
}

// One CSV line without its line end; the caller adds CR LF and the byte-order mark. Some exports
// put every cell in quotes (`quoteAll`), others only those that need it.
export function toCsvLine(cells: readonly string[], separator: string, options: { quoteAll?: boolean } = {}): string {
  return cells.map((cell) => quote(neutraliseFormula(cell), separator, options.quoteAll ?? false)).join(separator);
}

const BYTE_ORDER_MARK = "\ufeff";
const LINE_END = "\r\n";

// A whole file: the byte-order mark, then each line ended with CR LF.
export function csvDocument(lines: readonly string[]): string {
  return BYTE_ORDER_MARK + lines.map((line) => line + LINE_END).join("");
}

// A text cell always in double quotes (inner quotes doubled), guarded against formulas like any cell.
export function quotedCsvText(text: string, separator: string): string {
  const guarded = toCsvLine([text], separator);
  return guarded.startsWith('"') ? guarded : `"${guarded}"`;
}
