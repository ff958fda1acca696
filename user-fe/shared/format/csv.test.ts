import { describe, expect, test } from "vitest";
import { toCsvLine } from "./csv";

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
  ])("a text cell that a spreadsheet would run is neutralised: %j", (cell, written) => {
    expect(toCsvLine([cell], ";")).toBe(written);
  });

  test.each(["-12,50", "-1.234,56", "+3", "-7", "12,50", "Maria"])("%j stays as it is", (cell) => {
    expect(toCsvLine([cell], ";")).toBe(cell);
  });
});
