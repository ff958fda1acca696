// Reading an uploaded spreadsheet into header texts and rows of cell texts: CSV (";", "," or tab,
// UTF-8 with or without byte-order mark, or Windows-1252 as older spreadsheet programs save it)
// and XLSX (the first worksheet). Rows keep their line number in the sheet; blank rows are left out.

import { parse } from "csv-parse/sync";
import type ExcelJS from "exceljs";
import iconv from "iconv-lite";
import { HttpError } from "../errors.js";

export const IMPORT_ROW_LIMIT = 5000;
export const ROW_LIMIT_MESSAGE = "A planilha passa de 5.000 linhas. Divida o arquivo e importe em partes.";
export const UNREADABLE_MESSAGE = "Não foi possível ler a planilha. Envie um CSV ou XLSX.";
export const EMPTY_SHEET_MESSAGE = "A planilha não tem linhas de dados.";
export const NO_HEADERS_MESSAGE = "A primeira linha da planilha deve trazer os nomes das colunas.";

export interface SheetRow {
  line: number;
  cells: string[];
}

export interface Sheet {
  headers: string[];
  rows: SheetRow[];
}

const ZIP_MAGIC = [0x50, 0x4b, 0x03, 0x04];
const UTF8_BOM = [0xef, 0xbb, 0xbf];
const startsWith = (bytes: Uint8Array, prefix: number[]) => prefix.every((byte, index) => bytes[index] === byte);

function decodeText(bytes: Uint8Array): string {
  if (startsWith(bytes, UTF8_BOM)) return new TextDecoder("utf-8").decode(bytes.subarray(3));
  try {
    return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
  } catch {
    // Not valid UTF-8: a Brazilian spreadsheet saved as CSV by older programs is Windows-1252.
    return iconv.decode(Buffer.from(bytes), "win1252");
  }
}

// The separator the header line uses most, quoted texts left out.
function separatorOf(text: string): string {
  const firstLine = (text.split(/\r?\n/, 1)[0] ?? "").replace(/"[^"]*"/g, "");
  const counts = [";", ",", "\t"].map((separator) => ({ separator, count: firstLine.split(separator).length - 1 }));
  return counts.reduce((best, next) => (next.count > best.count ? next : best)).separator;
}

// The exported error rows carry the formula guard's apostrophe before =, +, - and @; read back,
// the cell is the text that was exported ("+55 11 98765-4321", "-").
const unguard = (cell: string) => (/^'[=+\-@]/.test(cell) ? cell.slice(1) : cell);

function readCsv(bytes: Uint8Array): string[][] {
  const text = decodeText(bytes);
  try {
    return (parse(text, { delimiter: separatorOf(text), relax_column_count: true, relax_quotes: true, skip_empty_lines: false }) as string[][]).map((row) => row.map(unguard));
  } catch {
    throw new HttpError(422, UNREADABLE_MESSAGE);
  }
}

const two = (value: number) => String(value).padStart(2, "0");

// A date cell holds the day at midnight UTC: its UTC parts are the day typed, in any time zone.
function xlsxCellText(value: ExcelJS.CellValue): string {
  if (value === null || value === undefined) return "";
  if (value instanceof Date) return `${two(value.getUTCDate())}/${two(value.getUTCMonth() + 1)}/${value.getUTCFullYear()}`;
  if (typeof value === "number") return Number.isInteger(value) ? String(value) : String(value).replace(".", ",");
  if (typeof value === "boolean") return value ? "Sim" : "Não";
  if (typeof value === "string") return value;
  if ("richText" in value) return value.richText.map((part) => part.text).join("");
  if ("formula" in value || "sharedFormula" in value) return xlsxCellText((value as { result?: ExcelJS.CellValue }).result ?? null);
  if ("text" in value) return String(value.text);
  return "";
}

async function readXlsx(bytes: Uint8Array): Promise<string[][]> {
  // Loaded on the first XLSX only: the library is large, and the stand-in starts in every test.
  const { default: excel } = await import("exceljs");
  const workbook = new excel.Workbook();
  try {
    await workbook.xlsx.load(Buffer.from(bytes) as unknown as ExcelJS.Buffer);
  } catch {
    throw new HttpError(422, UNREADABLE_MESSAGE);
  }
  const sheet = workbook.worksheets[0];
  if (!sheet) throw new HttpError(422, EMPTY_SHEET_MESSAGE);
  const rows: string[][] = [];
  sheet.eachRow({ includeEmpty: true }, (row, number) => {
    const cells: string[] = [];
    for (let column = 1; column <= row.cellCount; column += 1) cells.push(xlsxCellText(row.getCell(column).value));
    rows[number - 1] = cells;
  });
  return Array.from(rows, (row) => row ?? []);
}

const isBlank = (cells: readonly string[]) => cells.every((cell) => cell.trim() === "");

/** The sheet of an upload; refused with 422 when unreadable, without data rows or past 5,000 rows. */
export async function readSheet(bytes: Uint8Array): Promise<Sheet> {
  if (bytes.length === 0) throw new HttpError(422, UNREADABLE_MESSAGE);
  const table = startsWith(bytes, ZIP_MAGIC) ? await readXlsx(bytes) : readCsv(bytes);
  const headerIndex = table.findIndex((cells) => !isBlank(cells));
  if (headerIndex < 0) throw new HttpError(422, EMPTY_SHEET_MESSAGE);
  const headers = table[headerIndex]!.map((header) => header.trim());
  if (headers.every((header) => header === "")) throw new HttpError(422, NO_HEADERS_MESSAGE);
  const rows = table
    .map((cells, index) => ({ line: index + 1, cells }))
    .slice(headerIndex + 1)
    .filter((row) => !isBlank(row.cells));
  if (rows.length === 0) throw new HttpError(422, EMPTY_SHEET_MESSAGE);
  if (rows.length > IMPORT_ROW_LIMIT) throw new HttpError(422, ROW_LIMIT_MESSAGE);
  return { headers, rows };
}
