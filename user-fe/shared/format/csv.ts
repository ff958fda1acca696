// CSV for spreadsheets. Every cell is text unless the caller marks it as a value (an amount, a
// date) with `csvValue`; a text cell is written so that a spreadsheet keeps it as the text it is:
//
// - a cell that would run as a formula gets an apostrophe in front: one that begins with =, +, -
//   or @ (also their fullwidth and small forms, which some spreadsheets fold into the plain ones),
//   also after leading blanks, tabs, line breaks, NUL or invisible direction marks, and any cell
//   that begins with a tab or a carriage return. A name typed as "=HYPERLINK(...)" could
//   otherwise act on the machine of whoever opens the export;
// - a text that a spreadsheet would read as a number or a date ("-80", "1/3", a 20-digit nosso
//   número, which would lose its last digits and its zeros) gets the same apostrophe. Double
//   quotes alone do not keep a cell as text when the file is opened.

export interface CsvValue {
  readonly csvValue: string;
}

/** A text cell, or a value the spreadsheet should read as a number or a date. */
export type CsvCell = string | CsvValue;

/** A cell the spreadsheet should read as a number or a date ("-12,50", "31/01/2026"). */
export const csvValue = (text: string): CsvValue => ({ csvValue: text });

// Blanks, control characters and invisible format characters (direction marks such as U+202E,
// zero-width spaces, the byte-order mark) that a spreadsheet skips or hides before a formula.
const LEADING_SKIPPED = /^[\s\u0000-\u001f\u007f-\u009f\u00ad\u061c\u180e\u200b-\u200f\u202a-\u202e\u2060-\u206f\ufeff]+/u;
const FORMULA_START = /^[=+\-@\uff1d\uff0b\uff0d\uff20\ufe66\ufe62\ufe63\ufe6b\u2212]/u;
// Starts that OWASP asks never to leave at the head of a cell, whatever follows.
const CONTROL_START = /^[\t\r\n\u0000-\u0008\u000b\u000c\u000e-\u001f\u007f-\u009f\u200b-\u200f\u202a-\u202e\u2060-\u206f\ufeff]/u;
// Digits with signs, separators, a percent or an exponent, and nothing else: a number or a date
// to a spreadsheet.
const NUMBER_LIKE = /^[\s\d.,/:+\-%()eE]*\d[\s\d.,/:+\-%()eE]*$/;

function mustStayText(cell: string): boolean {
  if (CONTROL_START.test(cell)) return true;
  const visible = cell.replace(LEADING_SKIPPED, "");
  return FORMULA_START.test(visible) || NUMBER_LIKE.test(cell);
}

function written(cell: CsvCell): string {
  if (typeof cell !== "string") return cell.csvValue;
  return mustStayText(cell) ? "'" + cell : cell;
}

function quote(cell: string, separator: string, always: boolean): string {
  const needsQuotes = always || cell.includes(separator) || /["\r\n]/.test(cell);
  return needsQuotes ? `"${cell.replace(/"/g, '""')}"` : cell;
}

// One CSV line without its line end; the caller adds CR LF and the byte-order mark. Some exports
// put every cell in quotes (`quoteAll`), others only those that need it.
export function toCsvLine(cells: readonly CsvCell[], separator: string, options: { quoteAll?: boolean } = {}): string {
  return cells.map((cell) => quote(written(cell), separator, options.quoteAll ?? false)).join(separator);
}

const BYTE_ORDER_MARK = "\ufeff";
const LINE_END = "\r\n";

// A whole file: the byte-order mark, then each line ended with CR LF.
export function csvDocument(lines: readonly string[]): string {
  return BYTE_ORDER_MARK + lines.map((line) => line + LINE_END).join("");
}

// A text cell always in double quotes (inner quotes doubled), kept as text like any text cell.
export function quotedCsvText(text: string, separator: string): string {
  const guarded = toCsvLine([text], separator);
  return guarded.startsWith('"') ? guarded : `"${guarded}"`;
}
