import { describe, expect, it } from "vitest";
import { asciiFold, fitRow, layoutReceipt, paperProfile, qrSizing, renderReceiptText, type PrintLine } from "./layout";
import { centeredText, DIVIDER, rowBlock, textBlock, type PrintBlock, type PrintDocument } from "./model";

const profile = (columns: number) => ({ columns, codepage: "auto", cut: "partial" as const });
const doc = (blocks: PrintBlock[], copies?: string[]): PrintDocument => ({ kind: "non-fiscal", paper: "bobina80", blocks, copies });
const texts = (lines: PrintLine[]) => lines.flatMap((l) => (l.kind === "text" ? [l] : []));

describe("text wrapping and font choice", () => {
  const key44 = "35260312345678000195650010000012341000012345";
  const grouped = key44.match(/.{4}/g)!.join(" ");
  it.each([
    ["70-digit ruler", "1234567890".repeat(7), 48, "A", [48, 22]],
    ["70-digit ruler", "1234567890".repeat(7), 42, "A", [42, 28]],
    ["70-digit ruler", "1234567890".repeat(7), 32, "A", [32, 32, 6]],
    ["key in groups", grouped, 48, "A", [44, 9]],
    ["key as one word", key44, 48, "A", [44]],
    ["key as one word", key44, 42, "B", [44]],
    ["key as one word", key44, 32, "A", [32, 12]],
  ])("%s on %s columns", (_n, text, columns, font, lengths) => {
    const lines = texts(layoutReceipt(doc([textBlock(text)]), profile(columns)));
    expect(lines.map((l) => l.text.length)).toEqual(lengths);
    expect(lines.every((l) => l.font === font)).toBe(true);
  });

  it("small text on 58 mm uses 42 characters; empty text yields one empty line; divider is full width", () => {
    const lines = texts(layoutReceipt(doc([textBlock("x ".repeat(30), { size: "small" }), textBlock(""), DIVIDER]), paperProfile("bobina58")));
    expect(lines.map((l) => [l.text, l.font])).toEqual([
      ["x ".repeat(21).trim(), "B"],
      ["x ".repeat(9).trim(), "B"],
      ["", "A"],
      ["-".repeat(32), "A"],
    ]);
  });

  it("strips control characters and folds typography", () => {
    expect(asciiFold("Caf\u00e9\u001b\u0070\u0000\u0019\u00fa \u2014 \u201cok\u201d\u2026\u00a0\u0085\u007fx")).toBe('Cafépú - "ok"... x');
  });

  it.each([
    ["a tab", "Tab\tName", "Tab Name"],
    ["a Windows line break", "Linha\r\nNova", "Linha Nova"],
    ["a run of breaks and tabs", "A\n\n\t\vB\fC\u2028D", "A B C D"],
    ["decomposed accents", "Cafe\u0301 Sa\u0303o Joa\u0303o", "Café São João"],
  ])("%s inside a name", (_n, text, folded) => {
    expect(asciiFold(text)).toBe(folded);
  });
});

describe("rows", () => {
  it.each([
    ["TOTAL R$", "1.234,56", 48, ["TOTAL R$" + " ".repeat(32) + "1.234,56"]],
    ["a".repeat(48), "9,99", 48, ["a".repeat(48), " ".repeat(44) + "9,99"]],
    ["x", "y".repeat(50), 48, ["x", "y".repeat(50)]],
  ])("fitRow(%s, %s, %i)", (left, right, width, expected) => {
    expect(fitRow(left, right, width)).toEqual(expected);
  });
});

describe("QR sizing", () => {
  it.each([
    [14, 1, 21, 8],
    [120, 7, 45, 5],
    [152, 8, 49, 5],
    [153, 9, 53, 5],
    [420, 16, 81, 3],
    [2331, 40, 177, 2],
  ])("%i bytes → version %i, %i modules, %i dots", (bytes, _version, modules, moduleDots) => {
    for (const columns of [48, 32]) expect(qrSizing("a".repeat(bytes), 25, columns)).toEqual({ modules, moduleDots });
  });

  it("refuses 2332 bytes with its byte count, counting UTF-8 bytes", () => {
    expect(() => layoutReceipt(doc([{ kind: "qrcode", value: "a".repeat(2332), minSizeMm: 25 }]), profile(48))).toThrow(
      "QR Code com 2332 bytes não cabe na versão 40",
    );
    expect(() => qrSizing("ã".repeat(1166), 25, 48)).toThrow("QR Code com 2332 bytes não cabe na versão 40");
  });
});

describe("copies and text rendering", () => {
  it("two copies: label, feed, blocks, cut, twice", () => {
    const lines = layoutReceipt(doc([textBlock("corpo")], ["Via do cliente", "Via da loja"]), profile(48));
    expect(lines.map((l) => l.kind)).toEqual(["text", "feed", "text", "cut", "text", "feed", "text", "cut"]);
    expect(lines[0]).toEqual({ kind: "text", text: " ".repeat(17) + "Via do cliente", font: "A", bold: true, tall: false });
  });

  it("renders the lines the printer prints", () => {
    const d = doc([centeredText("LOJA", { size: "large" }), rowBlock("TOTAL R$", "1,00"), { kind: "space" }, { kind: "qrcode", value: "a".repeat(120), minSizeMm: 25 }]);
    expect(renderReceiptText(d, profile(32)).split("\n")).toEqual([
      " ".repeat(14) + "LOJA",
      "TOTAL R$" + " ".repeat(20) + "1,00",
      "[QR 45x45, 5 pontos, 28.2 mm]".padStart(30),
      "- - - - - - - - corte - - - - - - - -",
    ]);
    expect(texts(layoutReceipt(d, profile(32)))[0]).toMatchObject({ bold: true, tall: true });
  });

  it("refuses a column count without a printable width", () => {
    expect(() => layoutReceipt(doc([]), profile(40))).toThrow();
  });
});
