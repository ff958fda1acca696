// Reading the rows of an XLSX workbook as cell texts, without loading it whole. The archive's
// declared sizes are checked before anything is inflated, the worksheet is inflated and read a
// piece at a time and the reading stops once it has the rows it was asked for, so a small file that
// inflates to gigabytes, or a sheet of a million rows, is refused at once. The worksheet read is
// the first one (in the workbook's order, hidden ones left out) with data: a header and at least one
// row under it, so a cover page with a title is passed over.
//
// A cell's text is what the sheet shows as its value: shared and inline strings, numbers with a
// decimal comma (a formula's 0.30000000000000004 is 0,3: Excel keeps 15 significant digits), dates
// "dd/mm/yyyy", "Sim"/"Não". A formula whose result is an error (#DIV/0!) or was never saved has no
// value: its cell is empty and carries a problem, which the row that imports it reports.

import { inflateEntry, inflateEntryChunks, zipEntries, ZipError, type ZipEntry } from "./zip.js";

export interface XlsxRow {
  /** The row's number in the sheet. */
  line: number;
  cells: string[];
  /** By column index: why the cell has no value. */
  problems?: Record<number, string>;
}

export interface XlsxLimits {
  /** Stop after this many rows that hold a value. */
  maxRows: number;
}

export type XlsxRefusal = "unreadable" | "tooLarge";

export class XlsxError extends Error {
  constructor(readonly refusal: XlsxRefusal) {
    super(refusal);
  }
}

// What any workbook of 5,000 rows stays far below, inflated: the parts read whole, a worksheet read
// in pieces, and the longest row.
const PART_MAX_BYTES = 32 * 1024 * 1024;
const SHEET_MAX_BYTES = 256 * 1024 * 1024;
const ROW_MAX_CHARS = 4 * 1024 * 1024;

const unreadable = () => new XlsxError("unreadable");
const tooLarge = () => new XlsxError("tooLarge");

const ENTITIES: Record<string, string> = { amp: "&", lt: "<", gt: ">", quot: '"', apos: "'" };

function unescapeXml(text: string): string {
  return text
    .replace(/&(amp|lt|gt|quot|apos|#\d+|#x[0-9a-fA-F]+);/g, (_, name: string) =>
      name.startsWith("#x") ? String.fromCodePoint(parseInt(name.slice(2), 16)) : name.startsWith("#") ? String.fromCodePoint(Number(name.slice(1))) : ENTITIES[name]!,
    )
    .replace(/_x([0-9a-fA-F]{4})_/g, (_, hex: string) => String.fromCharCode(parseInt(hex, 16)));
}

const attribute = (attributes: string, name: string): string | undefined => {
  const match = new RegExp(`(?:^|\\s)${name}="([^"]*)"`).exec(attributes);
  return match ? unescapeXml(match[1]!) : undefined;
};

/** The texts of the <t> elements of a string item, phonetic runs left out. */
function itemText(xml: string): string {
  const plain = xml.replace(/<(?:\w+:)?rPh\b[\s\S]*?<\/(?:\w+:)?rPh>/g, "");
  let text = "";
  for (const match of plain.matchAll(/<(?:\w+:)?t(?:\s[^>]*)?>([\s\S]*?)<\/(?:\w+:)?t>/g)) text += unescapeXml(match[1]!);
  return text;
}

class Workbook {
  private readonly entries: Map<string, ZipEntry>;

  constructor(private readonly bytes: Buffer) {
    try {
      this.entries = new Map(zipEntries(bytes).map((entry) => [entry.name.replace(/^\//, ""), entry]));
    } catch {
      throw unreadable();
    }
  }

  entry(name: string): ZipEntry | undefined {
    return this.entries.get(name);
  }

  part(name: string): string | null {
    const entry = this.entry(name);
    if (!entry) return null;
    if (entry.declaredSize > PART_MAX_BYTES) throw tooLarge();
    try {
      return inflateEntry(this.bytes, entry).toString("utf8");
    } catch (error) {
      throw error instanceof ZipError ? unreadable() : error;
    }
  }

  chunks(entry: ZipEntry) {
    return inflateEntryChunks(this.bytes, entry);
  }
}

// Worksheet paths in the workbook's order, hidden sheets left out.
function sheetPaths(book: Workbook): string[] {
  const workbook = book.part("xl/workbook.xml");
  const rels = book.part("xl/_rels/workbook.xml.rels");
  if (workbook === null || rels === null) throw unreadable();
  const targets = new Map<string, string>();
  for (const match of rels.matchAll(/<(?:\w+:)?Relationship\b([^>]*)\/?>/g)) {
    const id = attribute(match[1]!, "Id");
    const target = attribute(match[1]!, "Target");
    if (id && target) targets.set(id, target.startsWith("/") ? target.slice(1) : "xl/" + target.replace(/^\.\//, ""));
  }
  const paths: string[] = [];
  for (const match of workbook.matchAll(/<(?:\w+:)?sheet\b([^>]*)\/?>/g)) {
    const state = attribute(match[1]!, "state");
    const id = /(?:^|\s)[\w]+:id="([^"]*)"/.exec(match[1]!)?.[1];
    const path = id ? targets.get(id) : undefined;
    if (path && state !== "hidden" && state !== "veryHidden") paths.push(path);
  }
  return paths;
}

function sharedStrings(book: Workbook): string[] {
  const xml = book.part("xl/sharedStrings.xml");
  if (xml === null) return [];
  return [...xml.matchAll(/<(?:\w+:)?si(?:\s[^>]*)?(?:\/>|>([\s\S]*?)<\/(?:\w+:)?si>)/g)].map((match) => itemText(match[1] ?? ""));
}

const DATE_FORMAT_IDS = new Set([14, 15, 16, 17, 22, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 50, 51, 52, 53, 54, 55, 56, 57, 58]);

// A format shows a date when, its quoted texts, escapes and bracketed sections left out, it has a
// day or a year.
const isDateFormat = (code: string) => /[dy]/i.test(code.replace(/"[^"]*"|\\.|\[[^\]]*\]/g, "").replace(/General/gi, ""));

/** Which cell styles (by index) show a date. */
function dateStyles(book: Workbook): boolean[] {
  const xml = book.part("xl/styles.xml");
  if (xml === null) return [];
  const custom = new Map<number, string>();
  for (const match of xml.matchAll(/<(?:\w+:)?numFmt\b([^>]*)\/?>/g)) custom.set(Number(attribute(match[1]!, "numFmtId")), attribute(match[1]!, "formatCode") ?? "");
  const cellXfs = /<(?:\w+:)?cellXfs\b[^>]*>([\s\S]*?)<\/(?:\w+:)?cellXfs>/.exec(xml)?.[1] ?? "";
  return [...cellXfs.matchAll(/<(?:\w+:)?xf\b([^>]*?)(?:\/>|>)/g)].map((match) => {
    const id = Number(attribute(match[1]!, "numFmtId") ?? 0);
    return DATE_FORMAT_IDS.has(id) || (custom.has(id) && isDateFormat(custom.get(id)!));
  });
}

const two = (value: number) => String(value).padStart(2, "0");

function serialDay(serial: number, date1904: boolean): string {
  const days = Math.floor(serial) + (date1904 ? 1462 : 0) - 25569;
  const day = new Date(days * 86_400_000);
  return `${two(day.getUTCDate())}/${two(day.getUTCMonth() + 1)}/${day.getUTCFullYear()}`;
}

// Excel keeps 15 significant digits: what lies past them is the binary fraction's noise.
function numberText(value: number): string {
  const shown = Number(value.toPrecision(15));
  return Number.isInteger(shown) ? String(shown) : String(shown).replace(".", ",");
}

function columnIndex(reference: string | undefined, next: number): number {
  const letters = reference ? /^([A-Z]+)/i.exec(reference)?.[1] : undefined;
  if (!letters) return next;
  return [...letters.toUpperCase()].reduce((index, letter) => index * 26 + letter.charCodeAt(0) - 64, 0) - 1;
}

interface CellContext {
  strings: string[];
  dates: boolean[];
  date1904: boolean;
}

function cellOf(attributes: string, inner: string, context: CellContext): { text: string; problem?: string } {
  const type = attribute(attributes, "t") ?? "n";
  const reference = attribute(attributes, "r") ?? "";
  const valueMatch = /<(?:\w+:)?v(?:\s[^>]*)?>([\s\S]*?)<\/(?:\w+:)?v>/.exec(inner);
  const value = valueMatch ? unescapeXml(valueMatch[1]!) : null;
  const formula = /<(?:\w+:)?f\b/.test(inner);
  if (type === "inlineStr") return { text: itemText(/<(?:\w+:)?is>([\s\S]*?)<\/(?:\w+:)?is>/.exec(inner)?.[1] ?? "") };
  if (type === "e") return { text: "", problem: `Célula ${reference}: a fórmula deu erro (${value ?? "?"}). Corrija na planilha e envie de novo.` };
  if (value === null) {
    return formula ? { text: "", problem: `Célula ${reference}: a fórmula não tem resultado salvo. Abra a planilha, salve-a de novo e envie.` } : { text: "" };
  }
  if (type === "s") return { text: context.strings[Number(value)] ?? "" };
  if (type === "str") return { text: value };
  if (type === "b") return { text: value === "1" ? "Sim" : "Não" };
  if (type === "d") {
    const day = /^(\d{4})-(\d{2})-(\d{2})/.exec(value);
    return { text: day ? `${day[3]}/${day[2]}/${day[1]}` : value };
  }
  const number = Number(value);
  if (value.trim() === "" || !Number.isFinite(number)) return { text: value };
  const style = Number(attribute(attributes, "s") ?? 0);
  return { text: context.dates[style] ? serialDay(number, context.date1904) : numberText(number) };
}

function rowOf(attributes: string, inner: string, context: CellContext, fallbackLine: number): XlsxRow {
  const line = Number(attribute(attributes, "r") ?? fallbackLine);
  const cells: string[] = [];
  const problems: Record<number, string> = {};
  let next = 0;
  for (const match of inner.matchAll(/<(?:\w+:)?c\b([^>]*?)(?:\/>|>([\s\S]*?)<\/(?:\w+:)?c>)/g)) {
    const column = columnIndex(attribute(match[1]!, "r"), next);
    next = column + 1;
    const cell = cellOf(match[1]!, match[2] ?? "", context);
    while (cells.length < column) cells.push("");
    cells[column] = cell.text;
    if (cell.problem) problems[column] = cell.problem;
  }
  return Object.keys(problems).length > 0 ? { line, cells, problems } : { line, cells };
}

const ROW = /<(?:\w+:)?row\b([^>]*?)(?:\/>|>([\s\S]*?)<\/(?:\w+:)?row>)/g;
const holdsValue = (row: XlsxRow) => row.cells.some((cell) => cell.trim() !== "") || row.problems !== undefined;

/** The sheet's rows in order; stops once `maxRows` rows with a value are read (`truncated`). */
async function readRows(book: Workbook, entry: ZipEntry, context: CellContext, limits: XlsxLimits): Promise<{ rows: XlsxRow[]; truncated: boolean }> {
  if (entry.declaredSize > SHEET_MAX_BYTES) throw tooLarge();
  const decoder = new TextDecoder("utf-8");
  const rows: XlsxRow[] = [];
  let filled = 0;
  let pending = "";
  try {
    for await (const chunk of book.chunks(entry)) {
      pending += decoder.decode(chunk, { stream: true });
      ROW.lastIndex = 0;
      let consumed = 0;
      for (let match = ROW.exec(pending); match !== null; match = ROW.exec(pending)) {
        const row = rowOf(match[1]!, match[2] ?? "", context, (rows.at(-1)?.line ?? 0) + 1);
        rows.push(row);
        consumed = ROW.lastIndex;
        if (holdsValue(row)) filled += 1;
        if (filled >= limits.maxRows) return { rows, truncated: true };
      }
      pending = pending.slice(consumed);
      // What is left is the start of a row not yet complete, or the sheet's opening: never this long.
      if (pending.length > ROW_MAX_CHARS) throw tooLarge();
    }
  } catch (error) {
    if (error instanceof ZipError) throw unreadable();
    throw error;
  }
  return { rows, truncated: false };
}

/** The rows of the workbook's first worksheet with a header and a data row (none when no sheet has them). */
export async function readXlsxRows(bytes: Uint8Array, limits: XlsxLimits): Promise<{ rows: XlsxRow[]; truncated: boolean }> {
  const book = new Workbook(Buffer.from(bytes.buffer, bytes.byteOffset, bytes.byteLength));
  const paths = sheetPaths(book);
  const workbook = book.part("xl/workbook.xml") ?? "";
  const context: CellContext = {
    strings: sharedStrings(book),
    dates: dateStyles(book),
    date1904: /<(?:\w+:)?workbookPr\b[^>]*\bdate1904="(1|true)"/.test(workbook),
  };
  for (const path of paths) {
    const entry = book.entry(path);
    if (!entry) continue;
    const read = await readRows(book, entry, context, limits);
    // A sheet with data has a header and a row under it: a cover page with only a title is passed over.
    if (read.rows.filter(holdsValue).length >= 2) return read;
  }
  return { rows: [], truncated: false };
}
