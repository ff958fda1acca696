import { describe, expect, it } from "vitest";
import { DEFAULT_PRINTER_SETTINGS as D, parsePrinterSettings } from "./printer-settings";
import { printErrorMessage } from "./print-direct";

describe("stored printer setting", () => {
  it.each([
    ["missing", null, D],
    ["empty", "", D],
    ["not JSON", "{oops", D],
    ["a JSON array", "[1]", D],
    ["only a printer", '{"printer":"EPSON TM-T20"}', { ...D, printer: "EPSON TM-T20" }],
    ["columns as text", '{"printer":"P","columns":"48"}', { ...D, printer: "P" }],
    ["columns 40", '{"columns":40,"cut":"full"}', { ...D, cut: "full" }],
    ["columns 42, two copies", '{"columns":42,"nonFiscalCopies":2,"openDrawerOnCash":false}', { ...D, columns: 42, nonFiscalCopies: 2, openDrawerOnCash: false }],
    ["unknown code page and cut", '{"codepage":"utf8","cut":"half"}', D],
  ])("%s", (_n, text, expected) => {
    expect(parsePrinterSettings(text)).toEqual(expected);
  });
});

it("print error text", () => {
  expect(printErrorMessage(new Error("printer not found"))).toBe(
    "Não foi possível imprimir (printer not found). Confira se a impressora está ligada e com papel, e use Reimprimir.",
  );
  expect(printErrorMessage("x")).toContain("(x)");
});
