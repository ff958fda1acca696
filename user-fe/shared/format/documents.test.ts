import { describe, expect, test } from "vitest";
import {
  formatCnpj,
  formatCpf,
  formatDocument,
  formatDocumentDigits,
  isValidCnpj,
  isValidCpf,
} from "./documents";

describe("isValidCpf", () => {
  test.each([
    ["529.982.247-25", true],
    ["52998224725", true],
    ["529.982.247-24", false],
    ["529.982.247-15", false],
    ["111.111.111-11", false],
    ["00000000000", false],
    ["5299822472", false],
    ["529982247250", false],
    ["", false],
  ])("%j → %s", (text, valid) => {
    expect(isValidCpf(text)).toBe(valid);
  });
});

describe("isValidCnpj", () => {
  test.each([
    ["11.222.333/0001-81", true],
    ["11222333000181", true],
    ["11.222.333/0001-80", false],
    ["11.222.333/0001-91", false],
    ["11.111.111/1111-11", false],
    ["1122233300018", false],
    ["529.982.247-25", false],
  ])("%j → %s", (text, valid) => {
    expect(isValidCnpj(text)).toBe(valid);
  });

  // Letters count as their character code minus 48 ("A" = 17) in the same weighted sums.
  test.each([
    ["12ABC34501DE35", true],
    ["12.ABC.345/01DE-35", true],
    ["12.abc.345/01de-35", true],
    ["A1B2C3D4E5F668", true],
    ["ZZZZZZZZ000191", true],
    ["12ABC34501DE36", false],
    ["12ABC34501DE45", false],
    ["12ABD34501DE35", false],
    ["12ABC34501DE3A", false],
    ["12ABC34501D35", false],
    ["AAAAAAAAAAAAAA", false],
  ])("alphanumeric %j → %s", (text, valid) => {
    expect(isValidCnpj(text)).toBe(valid);
  });
});

describe("document masks", () => {
  test.each([
    [formatCpf, "52998224725", "529.982.247-25"],
    [formatCpf, "529.982.247-25", "529.982.247-25"],
    [formatCpf, "5299822472599", "529.982.247-2599"],
    [formatCpf, "529.982", "529982"],
    [formatCnpj, "11222333000181", "11.222.333/0001-81"],
    [formatCnpj, "112223330001819", "11.222.333/0001-819"],
    [formatCnpj, "11.222.333/0001", "112223330001"],
    [formatCnpj, "12ABC34501DE35", "12.ABC.345/01DE-35"],
    [formatCnpj, "12.abc.345/01de-35", "12.ABC.345/01DE-35"],
    [formatCnpj, "12ABC345", "12ABC345"],
  ])("%o(%j) = %j", (format, input, expected) => {
    expect(format(input)).toBe(expected);
  });

  test("formatDocument picks the mask by person type", () => {
    expect(formatDocument("52998224725", "PF")).toBe("529.982.247-25");
    expect(formatDocument("11222333000181", "PJ")).toBe("11.222.333/0001-81");
    expect(formatDocument("12ABC34501DE35", "PJ")).toBe("12.ABC.345/01DE-35");
    expect(formatDocument("", "PF")).toBe("");
    expect(formatDocument(null, "PJ")).toBe("");
  });

  test.each([
    ["52998224725", "529.982.247-25"],
    ["11222333000181", "11.222.333/0001-81"],
    ["12ABC34501DE35", "12.ABC.345/01DE-35"],
    ["123456", "123456"],
    ["123456789012", "123456789012"],
  ])("formatDocumentDigits(%j) = %j", (digits, expected) => {
    expect(formatDocumentDigits(digits)).toBe(expected);
  });
});
