// Spreadsheets made in code for the import tests (the stand-in's and the interface's): a ";" CSV in UTF-8 with byte-order mark or in
// Windows-1252, and an XLSX written by the same library the stand-in reads it with.

import { deflateRawSync } from "node:zlib";
import ExcelJS from "exceljs";
import iconv from "iconv-lite";

export function csvBytes(lines: readonly string[], encoding: "utf8-bom" | "win1252" = "utf8-bom"): Uint8Array {
  const text = lines.join("\r\n") + "\r\n";
  return encoding === "win1252" ? new Uint8Array(iconv.encode(text, "win1252")) : new Uint8Array(Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(text, "utf8")]));
}

export async function xlsxBytes(rows: readonly ExcelJS.CellValue[][]): Promise<Uint8Array> {
  const workbook = new ExcelJS.Workbook();
  const sheet = workbook.addWorksheet("Planilha1");
  for (const row of rows) sheet.addRow(row);
  return new Uint8Array(await workbook.xlsx.writeBuffer());
}

export type SheetCell = ExcelJS.CellValue;

export interface XlsxSheetOptions {
  /** Worksheets by name, in order; each a list of rows of cells. */
  sheets: Array<[name: string, rows: readonly ExcelJS.CellValue[][]]>;
}

/** An XLSX of several worksheets, written by the same library as `xlsxBytes`. */
export async function workbookBytes({ sheets }: XlsxSheetOptions): Promise<Uint8Array> {
  const workbook = new ExcelJS.Workbook();
  for (const [name, rows] of sheets) {
    const sheet = workbook.addWorksheet(name);
    for (const row of rows) sheet.addRow(row);
  }
  return new Uint8Array(await workbook.xlsx.writeBuffer());
}

export interface ZipPart {
  name: string;
  /** The deflated bytes stored for the entry; by default the deflated `text`. */
  deflated?: Buffer;
  text?: string;
  /** The size the directory declares; by default the text's. */
  declaredSize?: number;
}

// A ZIP written by hand, so a test can declare sizes the data does not have (a bomb, a liar).
export function zipBytes(parts: readonly ZipPart[]): Uint8Array {
  const locals: Buffer[] = [];
  const centrals: Buffer[] = [];
  let offset = 0;
  for (const part of parts) {
    const name = Buffer.from(part.name, "utf8");
    const data = part.deflated ?? deflateRawSync(Buffer.from(part.text ?? "", "utf8"));
    const declared = part.declaredSize ?? Buffer.byteLength(part.text ?? "", "utf8");
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(20, 4);
    local.writeUInt16LE(8, 8);
    local.writeUInt32LE(data.length, 18);
    local.writeUInt32LE(declared, 22);
    local.writeUInt16LE(name.length, 26);
    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE(20, 4);
    central.writeUInt16LE(20, 6);
    central.writeUInt16LE(8, 10);
    central.writeUInt32LE(data.length, 20);
    central.writeUInt32LE(declared, 24);
    central.writeUInt16LE(name.length, 28);
    central.writeUInt32LE(offset, 42);
    locals.push(local, name, data);
    centrals.push(central, name);
    offset += local.length + name.length + data.length;
  }
  const directory = Buffer.concat(centrals);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(parts.length, 8);
  end.writeUInt16LE(parts.length, 10);
  end.writeUInt32LE(directory.length, 12);
  end.writeUInt32LE(offset, 16);
  return new Uint8Array(Buffer.concat([...locals, directory, end]));
}

/** The parts of a one-sheet workbook whose sheet part is given. */
export function workbookParts(sheet: Omit<ZipPart, "name">): ZipPart[] {
  return [
    { name: "[Content_Types].xml", text: "<Types/>" },
    { name: "xl/workbook.xml", text: '<workbook xmlns:r="r"><sheets><sheet name="Planilha1" sheetId="1" r:id="rId1"/></sheets></workbook>' },
    { name: "xl/_rels/workbook.xml.rels", text: '<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>' },
    { name: "xl/worksheets/sheet1.xml", ...sheet },
  ];
}

/** Worksheet XML rows of inline strings, numbered from `first`. */
export function inlineRows(first: number, count: number, cells: (line: number) => string[]): string {
  let xml = "";
  for (let line = first; line < first + count; line += 1) {
    xml += `<row r="${line}">` + cells(line).map((cell) => `<c t="inlineStr"><is><t>${cell}</t></is></c>`).join("") + "</row>";
  }
  return xml;
}

// A CPF with its check digits, so the fixtures carry documents that pass.
export function cpfOf(base: number): string {
  const digits = String(base).padStart(9, "0").split("").map(Number);
  for (const length of [9, 10]) {
    const sum = digits.slice(0, length).reduce((total, digit, index) => total + digit * (length + 1 - index), 0);
    digits.push(((sum * 10) % 11) % 10);
  }
  return digits.join("");
}
