import { describe, expect, it } from "vitest";
import { safeFileName } from "./file-name";

describe("safeFileName", () => {
  it.each([
    ["NFCe-3525.xml", "NFCe-3525.xml"],
    ["relatório de março.pdf", "relatório de março.pdf"],
    ["a\u0000b.pdf", "ab.pdf"],
    ["linha\r\nnova.csv", "linhanova.csv"],
    ["tab\tx\u007f\u0085.txt", "tabx.txt"],
    ["fatura\u202efdp.exe", "faturafdp.exe"],
    ["\u2066\u2067\u2068isolado\u2069\u200e\u200f\u061c.pdf", "isolado.pdf"],
    ["../../etc/passwd", "....etcpasswd"],
    ["C:\\Windows\\x.dll", "C:Windowsx.dll"],
  ])("%j → %j", (name, safe) => {
    expect(safeFileName(name)).toBe(safe);
  });
});
