import ReceiptPrinterEncoder from "@point-of-sale/receipt-printer-encoder";
import { describe, expect, it } from "vitest";
import { ON_COMMAND_BYTES } from "./fixtures.testing";
import { AUTO_CODEPAGES, CODEPAGE_MAPPING, printableText } from "./printable";

const DOS_FOLDED = "?".repeat(25) + "-><-?<->???";

describe("printableText", () => {
  it.each([
    ["auto", DOS_FOLDED, "€"],
    ["cp860", DOS_FOLDED, "?"],
    ["cp858", DOS_FOLDED, "€"],
    // Bullet, pilcrow and section sign have glyphs of their own in this table; the arrows do not.
    ["windows1252", "??????•????????????¶§????-><-?<->???", "€"],
  ])("%s: characters on command bytes or missing from the table are replaced", (codepage, folded, euro) => {
    expect(printableText(ON_COMMAND_BYTES, codepage)).toBe(folded);
    expect(printableText("€", codepage)).toBe(euro);
    // One "?" per character, whatever its UTF-16 length, so the layout measures what is printed.
    expect(printableText("a😀\ufffdb", codepage)).toBe("a??b");
  });

  it.each(["auto", "cp860", "cp858", "windows1252"])("%s: ordinary shop text is kept as it is", (codepage) => {
    const text = "ÇÃÕÁÉÍÓÚÂÊÔÀ çãõáéíóúâêôà nº 1.234,56 R$ -=/:()#@%&*+!?'\"[]{}|~^_`<>;";
    expect(printableText(text, codepage)).toBe(text);
  });

  it("under auto the encoder is handed exactly the tables the library would pick from by itself", () => {
    const text = "Ação € Ωμέγα Съешь שלום ฉันกิน Tôi ŁódźĞ";
    const own = new ReceiptPrinterEncoder({ language: "esc-pos", codepageMapping: CODEPAGE_MAPPING });
    const ours = new ReceiptPrinterEncoder({ language: "esc-pos", codepageMapping: CODEPAGE_MAPPING, codepageCandidates: [...AUTO_CODEPAGES] });
    expect(ours.codepage("auto").line(text).encode()).toEqual(own.codepage("auto").line(text).encode());
  });
});
