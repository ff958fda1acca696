import { describe, expect, it } from "vitest";
import { quoteOf } from "./page-fixtures.testing";
import { quoteWhatsappText } from "./share";

describe("the quote's WhatsApp message", () => {
  it("the quote's message names it, its total, its validity and the link", () => {
    const quote = quoteOf({ number: 7, total: 1234.5, validUntil: "2026-03-20T00:00:00.000Z" });
    expect(quoteWhatsappText(quote, "Oficina Boa", "https://loja.test/orcamento/?t=x").replace(/\u00a0/g, " ")).toBe(
      "*Orçamento Nº 7* - Oficina Boa\nTotal: R$ 1.234,50\nVálido até 20/03/2026\n\nhttps://loja.test/orcamento/?t=x",
    );
    expect(quoteWhatsappText(quote, "", "L").split("\n")[0]).toBe("*Orçamento Nº 7*");
  });
});
