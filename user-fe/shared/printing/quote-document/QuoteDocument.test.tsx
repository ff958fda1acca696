// @vitest-environment jsdom
import { cleanup, render } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { QuoteDocument, type QuoteDocumentProps } from "./QuoteDocument";
import type { QuoteDocumentLine, QuoteDocumentQuote } from "./types";

afterEach(cleanup);

const service = (name: string, position: number, quantity: number, unitPrice: number, details: string | null = null): QuoteDocumentLine => ({
  productName: name, details, quantity, unitPrice, kind: "service", position,
});
const part = (name: string, position: number, quantity: number, unitPrice: number): QuoteDocumentLine => ({
  productName: name, quantity, unitPrice, kind: "part", position,
});

function quoteOf(items: QuoteDocumentLine[], overrides: Partial<QuoteDocumentQuote> = {}): QuoteDocumentQuote {
  const subtotal = items.reduce((sum, line) => sum + line.quantity * line.unitPrice, 0);
  const discount = overrides.discount ?? 0;
  return {
    number: 42,
    // 01:30 UTC on the 11th is still the 10th in São Paulo.
    createdAt: "2026-03-11T01:30:00.000Z",
    validUntil: "2026-03-20",
    items,
    subtotal,
    discount,
    total: subtotal - discount,
    deliveryTime: "5 dias úteis",
    paymentTerms: "",
    notes: "Linha 1\nLinha 2",
    extraFields: [{ key: "km", label: "Quilometragem", value: "12000" }, { key: "cor", label: "Cor", value: "  " }],
    ...overrides,
  };
}

const company = {
  logoUrl: null,
  tradeName: "Oficina Boa",
  name: "Oficina Boa Ltda",
  phone: "11987654321",
  whatsapp: "5511912345678",
  instagram: "@oficinaboa",
  email: "contato@oficina.test",
  address: { street: "Rua A", number: "10", complement: "fundos", neighborhood: "Centro", city: "Campinas", state: "SP", zipCode: "13000-000" },
  cnpj: "11444777000161",
  ie: "123",
  ccm: "",
};

function renderDocument(props: Partial<QuoteDocumentProps> & Pick<QuoteDocumentProps, "quote">) {
  const { container } = render(<QuoteDocument company={company} customer={{ name: "Joana", phone: "1133334444", address: null }} {...props} />);
  const root = container.querySelector<HTMLElement>("[data-quote-document]")!;
  const tables = Array.from(root.querySelectorAll<HTMLElement>("[data-lines]"), (t) => t.dataset.lines);
  const totals = Array.from(root.querySelectorAll("[data-totals] tr"), (row) => Array.from(row.children, (c) => c.textContent));
  return { root, text: root.textContent!, tables, totals };
}

const money = (text: string) => text.replace(/\u00a0/g, " ");

describe("QuoteDocument", () => {
  it.each([
    {
      name: "services only: one table, no labour/parts rows, no subtotal without discount",
      quote: quoteOf([service("Troca de óleo", 1, 1, 80)]),
      tables: ["Serviços"],
      totalLabels: ["TOTAL A PAGAR"],
    },
    {
      name: "mixed kinds: both tables and both group rows",
      quote: quoteOf([part("Filtro", 2, 2, 25.5), service("Mão de obra geral", 1, 1.5, 100)]),
      tables: ["Serviços", "Peças e materiais"],
      totalLabels: ["Mão de obra", "Peças e materiais", "TOTAL A PAGAR"],
    },
    {
      name: "a discount adds the subtotal and discount rows",
      quote: quoteOf([part("Filtro", 1, 2, 25)], { discount: 5 }),
      tables: ["Peças e materiais"],
      totalLabels: ["Subtotal", "Desconto", "TOTAL A PAGAR"],
    },
  ])("$name", ({ quote, tables, totalLabels }) => {
    const view = renderDocument({ quote });
    expect(view.tables).toEqual(tables);
    expect(view.totals.map((row) => row[0])).toEqual(totalLabels);
  });

  it("prints amounts, group subtotals, the discount and the lines in position order", () => {
    const quote = quoteOf([part("Filtro", 3, 2, 25.5), service("Alinhamento", 2, 1, 60), service("Balanceamento", 1, 1.5, 100, "4 rodas")], { discount: 10 });
    const view = renderDocument({ quote });
    const rows = Array.from(view.root.querySelectorAll('[data-lines="Serviços"] tbody tr'), (row) => money(row.textContent!));
    expect(rows).toEqual(["Balanceamento4 rodas1,5R$ 100,00R$ 150,00", "Alinhamento1R$ 60,00R$ 60,00", "Subtotal de serviçosR$ 210,00"]);
    expect(money(view.root.querySelector('[data-lines="Peças e materiais"] tbody tr:last-child')!.textContent!)).toBe("Subtotal de peçasR$ 51,00");
    expect(view.totals.map((row) => money(row.join("|")))).toEqual([
      "Mão de obra|R$ 210,00",
      "Peças e materiais|R$ 51,00",
      "Subtotal|R$ 261,00",
      "Desconto|- R$ 10,00",
      "TOTAL A PAGAR|R$ 251,00",
    ]);
  });

  it("the header carries the store's contacts, address and fiscal line, and the local issue date", () => {
    const view = renderDocument({ quote: quoteOf([service("Revisão", 1, 1, 10)]) });
    for (const line of [
      "OFICINA BOA",
      "Oficina Boa Ltda",
      "Fone (11) 98765-4321 · WhatsApp (11) 91234-5678 · @oficinaboa",
      "contato@oficina.test",
      "Rua A, 10 · fundos · Centro · Campinas/SP · 13000-000",
      "CNPJ 11.444.777/0001-61 · IE 123",
      "Proposta válida até 20/03/2026.",
      "Prazo de entrega: 5 dias úteis",
    ]) {
      expect(view.text, line).toContain(line);
    }
    expect(view.root.querySelector("[data-heading]")!.textContent).toBe("ORÇAMENTO Nº 42");
    expect(view.root.querySelector("[data-date-line]")!.textContent).toBe("emitido em 10/03/2026 · válido até 20/03/2026");
    expect(view.text).toContain("Quilometragem12000");
    expect(view.text).not.toContain("Cor");
    expect(view.text).not.toContain("Condições de pagamento");
    expect(view.text).toContain("Oficina Boa" + "Assinatura do cliente");
  });

  it("without logo or trade name the header's name is empty and the signature reads Empresa", () => {
    const view = renderDocument({ quote: quoteOf([service("Revisão", 1, 1, 10)]), company: { ...company, tradeName: "", logoUrl: null } });
    expect(view.root.querySelector("[data-trade-name]")!.textContent).toBe("");
    expect(view.root.querySelector("img")).toBeNull();
    expect(view.text).toContain("Empresa" + "Assinatura do cliente");
  });

  it("with a logo it prints the image instead of the trade name", () => {
    const view = renderDocument({ quote: quoteOf([service("Revisão", 1, 1, 10)]), company: { ...company, logoUrl: "https://cdn.test/logo.png" } });
    expect(view.root.querySelector("img")!.getAttribute("src")).toBe("https://cdn.test/logo.png");
    expect(view.root.querySelector("[data-trade-name]")).toBeNull();
  });

  it("a service order's heading and date line replace the issue and validity dates", () => {
    const view = renderDocument({
      quote: quoteOf([service("Revisão", 1, 1, 10)], { number: 7 }),
      heading: "ORDEM DE SERVIÇO",
      dateLine: "aberta em 05/03/2026",
      signatureNote: "Declaro ter recebido o equipamento.",
    });
    expect(view.root.querySelector("[data-heading]")!.textContent).toBe("ORDEM DE SERVIÇO Nº 7");
    expect(view.root.querySelector("[data-date-line]")!.textContent).toBe("aberta em 05/03/2026");
    expect(view.text).toContain("Declaro ter recebido o equipamento.");
  });

  it("no company, no customer and no validity still print the skeleton", () => {
    const view = renderDocument({ quote: quoteOf([service("Revisão", 1, 1, 10)], { validUntil: null }), company: null, customer: null });
    expect(view.root.querySelector("[data-date-line]")!.textContent).toBe("emitido em 10/03/2026");
    expect(view.root.querySelector("[data-validity]")).toBeNull();
    expect(view.text).toContain("Empresa");
  });
});
