import { describe, expect, it } from "vitest";
import { quoteOf } from "./page-fixtures.testing";
import { quoteWhatsappText, whatsappChatUrl, whatsappNumber } from "./share";

describe("WhatsApp links", () => {
  it.each([
    ["a mobile with area code", "11987654321", "5511987654321"],
    ["a mobile typed with marks", "(11) 98765-4321", "5511987654321"],
    ["a stored mobile with the country code", "5511987654321", "5511987654321"],
    ["a stored landline with the country code and a plus", "+55 11 3333-4444", "551133334444"],
    ["a landline", "1133334444", "551133334444"],
    ["no phone", null, ""],
    ["an empty phone", "", ""],
  ])("%s: %s → %s", (_name, stored, number) => {
    expect(whatsappNumber(stored)).toBe(number);
  });

  it("the click-to-chat link carries the number when there is one and the text encoded", () => {
    expect(whatsappChatUrl("5511987654321", "Olá & até")).toBe("https://wa.me/5511987654321?text=Ol%C3%A1%20%26%20at%C3%A9");
    expect(whatsappChatUrl(null, "Oi")).toBe("https://wa.me/?text=Oi");
  });

  it("the quote's message names it, its total, its validity and the link", () => {
    const quote = quoteOf({ number: 7, total: 1234.5, validUntil: "2026-03-20T00:00:00.000Z" });
    expect(quoteWhatsappText(quote, "Oficina Boa", "https://loja.test/orcamento/?t=x").replace(/\u00a0/g, " ")).toBe(
      "*Orçamento Nº 7* - Oficina Boa\nTotal: R$ 1.234,50\nVálido até 20/03/2026\n\nhttps://loja.test/orcamento/?t=x",
    );
    expect(quoteWhatsappText(quote, "", "L").split("\n")[0]).toBe("*Orçamento Nº 7*");
  });
});
