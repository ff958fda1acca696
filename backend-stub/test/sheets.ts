// Spreadsheets made in code for the import tests: a ";" CSV in UTF-8 with byte-order mark or in
// Windows-1252, and an XLSX written by the same library the stand-in reads it with.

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

// A CPF with its check digits, so the fixtures carry documents that pass.
export function cpfOf(base: number): string {
  const digits = String(base).padStart(9, "0").split("").map(Number);
  for (const length of [9, 10]) {
    const sum = digits.slice(0, length).reduce((total, digit, index) => total + digit * (length + 1 - index), 0);
    digits.push(((sum * 10) % 11) % 10);
  }
  return digits.join("");
}
