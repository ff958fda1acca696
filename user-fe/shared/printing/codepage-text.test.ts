import CodepageEncoder, { type Codepage } from "@point-of-sale/codepage-encoder";
import { describe, expect, it } from "vitest";
import { codepageChooser, codepageRuns, codepageSelection } from "./codepage-text";
import { ON_COMMAND_BYTES } from "./fixtures.testing";
import { AUTO_CODEPAGES } from "./printable";

// The library's own (slow) answers are the reference: the runs must be the same tables and bytes.
const libraryRuns = (text: string, candidates: readonly Codepage[]) =>
  CodepageEncoder.autoEncode(text, [...candidates]).map((fragment) => ({ codepage: fragment.codepage, bytes: [...fragment.bytes] }));

const texts: Array<[string, string]> = [
  ["empty", ""],
  ["ASCII only", "TOTAL R$ 21,00"],
  ["Portuguese accents", "Pão de açúcar, Conceição, Ângelo, Pêssego"],
  ["a table kept while it still has the character", "ãb€cãd"],
  ["Greek and Cyrillic switches and back", "Ωmega αβγ Пример Ёлка abc ç"],
  ["symbols in few tables", "½ ² ± ° € £ ¥ “ ” ‘ ’ … ≥ ≤ ≠ µ ß"],
  ["characters no table holds, after text and first", "€ ☃ x ☃"],
  ["a held character first, then unknown", "☃é"],
  ["outside the BMP: code point, then low surrogate", "a🎉b 🎈"],
  ["characters tables place on command bytes", ON_COMMAND_BYTES],
  ["replacement character", "a\ufffdb"],
];

describe("codepageRuns gives the library's tables and bytes", () => {
  const auto = codepageChooser(AUTO_CODEPAGES);
  it.each(texts)("auto: %s", (_name, text) => {
    expect(codepageRuns(text, auto)).toEqual(libraryRuns(text, AUTO_CODEPAGES));
  });

  it.each(["cp860", "cp858", "windows1252"] as const)("fixed %s: the library's encoding in that table", (codepage) => {
    const text = texts.map(([, value]) => value).join(" ");
    const runs = codepageRuns(text, codepageChooser([codepage]));
    expect(runs.map((run) => run.codepage)).toEqual([codepage]);
    expect(runs[0]!.bytes).toEqual([...CodepageEncoder.encode(text, codepage)]);
  });
});

describe("codepageSelection", () => {
  it.each([
    ["cp437", 0],
    ["cp860", 3],
    ["cp858", 19],
    ["windows1252", 16],
  ] as const)("%s is selected with ESC t %i", (codepage, number) => {
    expect(codepageSelection("esc-pos", "epson", codepage)).toEqual([0x1b, 0x74, number]);
  });
});
