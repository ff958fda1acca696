import { describe, expect, it } from "vitest";
import { company, danfe, line, ON_COMMAND_BYTES, receipt } from "./fixtures.testing";
import { directPrintJob } from "./direct-print-job";
import { renderReceiptText } from "./layout";
import type { PrintDocument } from "./model";
import { DEFAULT_PRINTER_SETTINGS } from "./printer-settings";
import { HIGH_BYTE, readEscPos } from "./escpos-reader.testing";
import { NON_FISCAL_COPY_LABELS, RECEIPT_TEXTS } from "./texts";

// Record texts a shop could well hold: "←p0AA" is ESC p 0 A A (open the drawer) and "↔V1" is
// GS V 1 (cut) once the table turns the arrow into its byte.
const hostileCompany = { ...company, tradeName: "Loja ◙♪ Centro", name: "Razão ►Social" };
const hostileLines = [line("Cabo USB ←p0AA", 1, 10), line("Todos " + ON_COMMAND_BYTES, 1, 5), line("Tab\tName", 1, 1)];
const pix = [{ method: "pix", amount: 16 }];

const documents: [string, PrintDocument, number][] = [
  [
    "receipt, two copies",
    {
      ...receipt({ company: hostileCompany, lines: hostileLines, total: 16, payments: pix, operator: "Ana ↔V1", customerName: "Cli ∟•§¶⌂" }),
      copies: [...NON_FISCAL_COPY_LABELS],
    },
    2,
  ],
  ["DANFE", danfe({ company: hostileCompany, lines: hostileLines, total: 16, payments: pix }), 1],
];

// The preview and the paper should agree line for line; bytes of 0x80 and above are compared
// only as "one non-ASCII character", since the reader does not interpret code pages.
const printedLines = (lines: string[]) => lines.map((l) => l.trimEnd()).filter((l) => l !== "");
const previewLines = (text: string) =>
  text
    .split("\n")
    .filter((l) => l !== RECEIPT_TEXTS.cutMark && !l.trim().startsWith("[QR "))
    .map((l) => l.replace(/[^\x20-\x7e]/gu, HIGH_BYTE))
    .filter((l) => l !== "");

const cases = ["auto", "cp860", "cp858", "windows1252"].flatMap((codepage) =>
  documents.map(([name, document, copies]) => [codepage, name, document, copies] as const),
);

describe("record text never becomes a printer command", () => {
  it.each(cases)(
    "%s, %s: no pulse on a Pix sale, one cut per copy, no stray control byte, paper as previewed",
    (codepage, _name, document, copies) => {
      const settings = { ...DEFAULT_PRINTER_SETTINGS, printer: "P", codepage };
      const { bytes, profile } = directPrintJob(document, settings, { cash: false });
      const job = readEscPos(bytes);
      expect(job.faults).toEqual([]);
      expect(job.pulses).toBe(0);
      expect(job.cuts).toBe(copies);
      const preview = renderReceiptText(document, profile);
      expect(printedLines(job.lines)).toEqual(previewLines(preview));
      expect(preview).toContain("Cabo USB <-p0AA");
      expect(preview).toContain("Tab Name");
      if (document.kind === "non-fiscal") expect(preview).toContain("Operador: Ana <->V1");
    },
  );

  it("a cash sale with the same names opens the drawer exactly once", () => {
    const [, document] = documents[0];
    const job = readEscPos(directPrintJob(document, { ...DEFAULT_PRINTER_SETTINGS, printer: "P" }, { cash: true }).bytes);
    expect(job.faults).toEqual([]);
    expect(job.pulses).toBe(1);
    expect(job.cuts).toBe(2);
  });
});
