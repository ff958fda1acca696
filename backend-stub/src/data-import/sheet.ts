// Reading an uploaded spreadsheet into header texts and rows of cell texts: CSV (";", "," or tab,
// UTF-8 with or without byte-order mark, or Windows-1252 as older spreadsheet programs save it)
// and XLSX (the first worksheet with a header and a data row). Rows keep their line number in the sheet; blank rows
// are left out. A file with bytes no text has (an image renamed .csv) is no CSV.

import { parse } from "csv-parse/sync";
import iconv from "iconv-lite";
import { HttpError } from "../errors.js";
import { readXlsxRows, XlsxError } from "./xlsx.js";

const IMPORT_ROW_LIMIT = 5000;
const ROW_LIMIT_MESSAGE = "A planilha passa de 5.000 linhas. Divida o arquivo e importe em partes.";
const UNREADABLE_MESSAGE = "Não foi possível ler a planilha. Envie um CSV ou XLSX.";
const EMPTY_SHEET_MESSAGE = "A planilha não tem linhas de dados.";
const NO_HEADERS_MESSAGE = "A primeira linha da planilha deve trazer os nomes das colunas.";
export const IMPORT_FILE_TOO_LARGE_MESSAGE = "O arquivo passa de 10 MB. Divida a planilha e importe em partes.";
const TOO_LARGE_MESSAGE = "A planilha é grande demais para importar. Divida o arquivo e importe em partes.";

export interface SheetRow {
  line: number;
  cells: string[];
  /** By column index: why a cell has no value (a formula without result); the row that imports it fails. */
  problems?: Record<number, string>;
}

type TableRow = SheetRow;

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
const isBlank = (cells: readonly string[]) => cells.every((cell) => cell.trim() === "");

const unguard = (cell: string) => (/^'[=+\-@]/.test(cell) ? cell.slice(1) : cell);

// Control bytes that no spreadsheet text holds (tab, line breaks, form feed and the old end-of-file
// mark aside): a PNG, a PDF or an old .xls has them from its first bytes.
const BINARY = /[\x00-\x08\x0b\x0e-\x19\x1b-\x1f]/;

/** Thrown from inside the parser once the sheet is known to pass the limit, so nothing after it is read. */
class PastRowLimit extends Error {}

// Rows are kept as the parser reads them, blank ones dropped at once: once the header, 5,000 rows
// and one more are read, the file is refused without reading on (a 10 MB sheet of a million short
// rows would otherwise become a million arrays first).
function readCsv(bytes: Uint8Array): TableRow[] {
  if (BINARY.test(Buffer.from(bytes.buffer, bytes.byteOffset, bytes.byteLength).toString("latin1"))) throw new HttpError(422, UNREADABLE_MESSAGE);
  const text = decodeText(bytes);
  const rows: TableRow[] = [];
  try {
    // Each record is taken here and none is handed back, so the parser holds no table of its own.
    parse(text, {
      delimiter: separatorOf(text),
      relax_column_count: true,
      relax_quotes: true,
      skip_empty_lines: false,
      on_record: (record, context) => {
        if (isBlank(record)) return null;
        if (rows.length > IMPORT_ROW_LIMIT) throw new PastRowLimit();
        rows.push({ line: context.records, cells: record.map(unguard) });
        return null;
      },
    });
    return rows;
  } catch (error) {
    if (error instanceof PastRowLimit || (error as { cause?: unknown }).cause instanceof PastRowLimit) throw new HttpError(422, ROW_LIMIT_MESSAGE);
    throw new HttpError(422, UNREADABLE_MESSAGE);
  }
}

async function xlsxTable(bytes: Uint8Array): Promise<TableRow[]> {
  try {
    // Header, 5,000 rows and one more are enough to know the sheet passes the limit.
    const { rows, truncated } = await readXlsxRows(bytes, { maxRows: IMPORT_ROW_LIMIT + 2 });
    if (truncated) throw new HttpError(422, ROW_LIMIT_MESSAGE);
    return rows;
  } catch (error) {
    if (error instanceof XlsxError) throw new HttpError(422, error.refusal === "tooLarge" ? TOO_LARGE_MESSAGE : UNREADABLE_MESSAGE);
    throw error;
  }
}

/** The sheet of an upload; refused with 422 when unreadable, without data rows or past 5,000 rows. */
export async function readSheet(bytes: Uint8Array): Promise<Sheet> {
  if (bytes.length === 0) throw new HttpError(422, UNREADABLE_MESSAGE);
  const table = startsWith(bytes, ZIP_MAGIC) ? await xlsxTable(bytes) : readCsv(bytes);
  const headerIndex = table.findIndex((row) => !isBlank(row.cells));
  if (headerIndex < 0) throw new HttpError(422, EMPTY_SHEET_MESSAGE);
  const headers = table[headerIndex]!.cells.map((header) => header.trim());
  if (headers.every((header) => header === "")) throw new HttpError(422, NO_HEADERS_MESSAGE);
  const rows = table.slice(headerIndex + 1).filter((row) => !isBlank(row.cells) || row.problems !== undefined);
  if (rows.length === 0) throw new HttpError(422, EMPTY_SHEET_MESSAGE);
  if (rows.length > IMPORT_ROW_LIMIT) throw new HttpError(422, ROW_LIMIT_MESSAGE);
  return { headers, rows };
}
