import { describe, expect, it } from "vitest";
import { ownEntry } from "./own-entry";

describe("ownEntry", () => {
  const table = { pix: "Pix", dinheiro: "Dinheiro" };
  it.each([
    ["pix", "Pix"],
    ["boleto", undefined],
    ["constructor", undefined],
    ["__proto__", undefined],
    ["toString", undefined],
    ["hasOwnProperty", undefined],
  ])("%s → %s", (code, text) => {
    expect(ownEntry(table, code)).toBe(text);
  });
});
