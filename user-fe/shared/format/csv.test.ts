import { describe, expect, test } from "vitest";
import { csvValue, toCsvLine } from "./csv";

describe("toCsvLine", () => {
  test.each([
    [["a", "b"], "a;b"],
    [["Padaria; Centro", "x"], '"Padaria; Centro";x'],
    [['Pão "francês"'], '"Pão ""francês"""'],
    [["linha 1\r\nlinha 2"], '"linha 1\r\nlinha 2"'],
    [["dois\nlinhas"], '"dois\nlinhas"'],
    [["", ""], ";"],
    [["a,b"], "a,b"],
  ])("quotes only where needed: %j", (cells, line) => {
    expect(toCsvLine(cells, ";")).toBe(line);
  });

  test("quotes by the separator it is given", () => {
    expect(toCsvLine(["a,b", "c;d"], ",")).toBe('"a,b",c;d');
  });

  test.each([
    ["=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""],
    ["=1+1", "'=1+1"],
    ["+55 11 98765-4321", "'+55 11 98765-4321"],
    ["-2+3", "'-2+3"],
    ["@SUM(A1)", "'@SUM(A1)"],
    ["=1;2", "\"'=1;2\""],
    // What a spreadsheet skips or folds before it decides that a cell is a formula.
    ["\t=1+1", "'\t=1+1"],
    ["\r=1+1", "\"'\r=1+1\""],
    ["  =1+1", "'  =1+1"],
    ["\u0000=1+1", "'\u0000=1+1"],
    ["\u202e=1+1", "'\u202e=1+1"],
    ["\u200b@SUM(A1)", "'\u200b@SUM(A1)"],
    ["\uff1dHYPERLINK(1)", "'\uff1dHYPERLINK(1)"],
    ["\uff0b1", "'\uff0b1"],
    // A tab or a carriage return never leads a cell, whatever follows.
    ["\tMaria", "'\tMaria"],
  ])("a text cell that a spreadsheet would run is neutralised: %j", (cell, written) => {
    expect(toCsvLine([cell], ";")).toBe(written);
  });

  test.each([
    ["-80", "'-80"],
    ["12,50", "'12,50"],
    ["00012345678901234567890", "'00012345678901234567890"],
    ["1/3", "'1/3"],
    ["31/01/2026", "'31/01/2026"],
    ["1e5", "'1e5"],
    ["50%", "'50%"],
  ])("a text that a spreadsheet would read as a number or a date stays text: %j", (cell, written) => {
    expect(toCsvLine([cell], ";")).toBe(written);
  });

  test.each(["Maria", "Pedido 1722", "12abc", "Conta de luz - março", ""])("plain text %j stays as it is", (cell) => {
    expect(toCsvLine([cell], ";")).toBe(cell);
  });

  test.each(["-12,50", "-1.234,56", "12,50", "31/01/2026", "0"])("a value %j is written as it is, for the spreadsheet to read", (cell) => {
    expect(toCsvLine([csvValue(cell)], ";")).toBe(cell);
  });

  test("every cell in quotes keeps the guard inside them", () => {
    expect(toCsvLine(["-80", csvValue("-80,00"), "=1+1"], ";", { quoteAll: true })).toBe('"\'-80";"-80,00";"\'=1+1"');
  });
});
