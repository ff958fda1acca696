import { describe, expect, it } from "vitest";
import { encodeReceipt, hexDump } from "./encode";
import { receipt } from "./fixtures.testing";
import { directPrintJob } from "./direct-print-job";
import { textBlock, type PrintDocument } from "./model";
import { DEFAULT_PRINTER_SETTINGS } from "./printer-settings";
import { qrSizing } from "./layout";

const ESC = 0x1b;
const GS = 0x1d;
const profile = (over: object = {}) => ({ columns: 48, codepage: "auto", cut: "partial" as const, ...over });
const small: PrintDocument = { kind: "test-page", paper: "bobina80", blocks: [textBlock("Olá"), { kind: "space" }, textBlock("fim")] };

function indexOfSeq(bytes: Uint8Array, seq: number[], from = 0): number {
  outer: for (let i = from; i <= bytes.length - seq.length; i++) {
    for (let j = 0; j < seq.length; j++) if (bytes[i + j] !== seq[j]) continue outer;
    return i;
  }
  return -1;
}
function countSeq(bytes: Uint8Array, seq: number[]): number {
  let n = 0;
  for (let i = indexOfSeq(bytes, seq); i >= 0; i = indexOfSeq(bytes, seq, i + 1)) n++;
  return n;
}
const PULSE = [ESC, 0x70];
const CUT = [GS, 0x56];
const firstPrintable = (bytes: Uint8Array) => indexOfSeq(bytes, [...new TextEncoder().encode("Ol")]);

// The library repeats ESC t after raw bytes (here the 12-dot feed); harmless, and pinned here.
describe("golden bytes (pin the library version: regenerate only after reading the diff)", () => {
  it("small document, cp860, drawer, partial cut", () => {
    expect(hexDump(encodeReceipt(small, profile({ codepage: "cp860" }), { openDrawer: true }))).toBe(
      "1b 40 1c 2e 1b 4d 00 1b 70 00 32 fa 1b 74 03 4f 6c a0 0a 1b 4a 0c 1b 74 03 66 69 6d 0a 0a 0a 0a 0a 1d 56 01 0a",
    );
  });
});

describe("structure", () => {
  it.each([
    ["cash, setting on", true, true, 1],
    ["cash, setting off", true, false, 0],
    ["no cash", false, true, 0],
  ])("drawer pulse: %s", (_n, cash, openDrawerOnCash, pulses) => {
    const { bytes } = directPrintJob(receipt(), { ...DEFAULT_PRINTER_SETTINGS, printer: "P", openDrawerOnCash }, { cash });
    expect(bytes.slice(0, 2)).toEqual(new Uint8Array([ESC, 0x40]));
    expect(countSeq(bytes, PULSE)).toBe(pulses);
    if (pulses) {
      const at = indexOfSeq(bytes, PULSE);
      // Right after initialisation: no line feed before the first printed text.
      expect(hexDump(bytes.slice(0, at))).toBe("1b 40 1c 2e 1b 4d 00");
      expect(bytes.slice(at + 5).indexOf(0x0a)).toBeGreaterThan(0);
    }
  });

  it.each([
    ["cp860", 3],
    ["cp858", 19],
    ["windows1252", 16],
  ])("code page %s selects ESC t %i before the first text", (codepage, n) => {
    const bytes = encodeReceipt(small, profile({ codepage }));
    const select = indexOfSeq(bytes, [ESC, 0x74, n]);
    expect(select).toBeGreaterThan(0);
    expect(select).toBeLessThan(firstPrintable(bytes));
  });

  it.each([
    ["partial", 2, 2, 0],
    ["full", 2, 0, 2],
  ])("cut %s: one cut per copy", (cut, copies, partial, full) => {
    const settings = { ...DEFAULT_PRINTER_SETTINGS, printer: "P", cut: cut as "partial", nonFiscalCopies: copies };
    const { bytes, jobName } = directPrintJob(receipt(), settings);
    expect(jobName).toBe("Balcora Comprovante");
    expect(countSeq(bytes, [...CUT, 1])).toBe(partial);
    expect(countSeq(bytes, [...CUT, 0])).toBe(full);
    const text = new TextDecoder("latin1").decode(bytes);
    expect(text.indexOf("Via do cliente")).toBeLessThan(text.indexOf("Via da loja"));
  });

  it("cut none: four line feeds and no cut", () => {
    const bytes = encodeReceipt(small, profile({ cut: "none" }));
    expect(countSeq(bytes, CUT)).toBe(0);
    expect(hexDump(bytes).endsWith("6d 0a 0a 0a 0a 0a")).toBe(true);
  });

  it("no ESC or GS byte comes from text: a name with control characters cannot open the drawer or cut", () => {
    const hostile = receipt({ operator: "Ana\u001bp\u0000\u0019\u00fa\u001dV\u0001", lines: [{ key: "x", code: "", description: "Cabo\u001bi\u0007", quantity: 1, unit: "UN", unitPrice: 21, ncm: null }] });
    const bytes = encodeReceipt(hostile, profile());
    expect(countSeq(bytes, PULSE)).toBe(0);
    expect(countSeq(bytes, CUT)).toBe(1);
    expect(countSeq(bytes, [ESC, 0x69])).toBe(0);
    expect(bytes.includes(0x07)).toBe(false);
  });

  it("a decomposed accent prints as its letter, a tab as a blank", () => {
    const bytes = encodeReceipt({ kind: "test-page", paper: "bobina80", blocks: [textBlock("Cafe\u0301\tPao")] }, profile({ codepage: "cp860" }));
    expect(indexOfSeq(bytes, [0x43, 0x61, 0x66, 0x82, 0x20, 0x50, 0x61, 0x6f, 0x0a])).toBeGreaterThan(0);
  });

  it("consecutive font B lines send one font change, and one back", () => {
    const doc: PrintDocument = { kind: "test-page", paper: "bobina80", blocks: [textBlock("a", { size: "small" }), textBlock("b", { size: "small" }), textBlock("c")] };
    const bytes = encodeReceipt(doc, profile());
    expect(countSeq(bytes, [ESC, 0x4d, 1])).toBe(1);
    // initialize() selects font A once; the switch back adds exactly one more.
    expect(countSeq(bytes, [ESC, 0x4d, 0])).toBe(2);
  });

  it("an overlong row is cut at the width, keeping every character, instead of re-wrapped", () => {
    const doc: PrintDocument = { kind: "test-page", paper: "bobina58", blocks: [{ kind: "row", left: "x", right: "1234-5678 " + "9".repeat(30) }] };
    const text = new TextDecoder("latin1").decode(encodeReceipt(doc, profile({ columns: 32 })));
    expect(text).toContain("x\n" + ("1234-5678 " + "9".repeat(30)).slice(0, 32) + "\n" + "9".repeat(8) + "\n");
  });

  it("QR: model 2, level M, module size from the layout, data as UTF-8", () => {
    const value = "https://x.test/consulta?n=ção";
    const bytes = encodeReceipt({ kind: "test-page", paper: "bobina80", blocks: [{ kind: "qrcode", value, minSizeMm: 25 }] }, profile());
    expect(indexOfSeq(bytes, [GS, 0x28, 0x6b, 4, 0, 0x31, 0x41, 0x32, 0])).toBeGreaterThan(0);
    expect(indexOfSeq(bytes, [GS, 0x28, 0x6b, 3, 0, 0x31, 0x43, qrSizing(value, 25, 48).moduleDots])).toBeGreaterThan(0);
    expect(indexOfSeq(bytes, [GS, 0x28, 0x6b, 3, 0, 0x31, 0x45, 0x31])).toBeGreaterThan(0);
    const data = [...new TextEncoder().encode(value)];
    expect(indexOfSeq(bytes, [GS, 0x28, 0x6b, data.length + 3, 0, 0x31, 0x50, 0x30, ...data])).toBeGreaterThan(0);
    expect(indexOfSeq(bytes, [ESC, 0x61, 1])).toBeLessThan(indexOfSeq(bytes, [ESC, 0x61, 0]));
  });
});
