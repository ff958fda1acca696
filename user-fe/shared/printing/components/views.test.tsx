// @vitest-environment jsdom
import { cleanup, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { danfe, receipt } from "../fixtures.testing";
import type { PrintDocument } from "../model";
import { PrintDocumentView } from "./PrintDocumentView";
import { WarrantyTerm, type WarrantyTermProps } from "./WarrantyTerm";

afterEach(cleanup);

const rowTexts = (root: HTMLElement) =>
  Array.from(root.querySelectorAll<HTMLElement>("div.flex.justify-between")).map((row) =>
    Array.from(row.children, (side) => side.textContent),
  );

describe("PrintDocumentView", () => {
  it("shows every text and row of the builder's document, in order", () => {
    const { container } = render(<PrintDocumentView document={receipt({ cashReceived: 50 })} />);
    const page = container.querySelector<HTMLElement>('[data-receipt="non-fiscal"]')!;
    expect(page.style.width).toBe("72mm");
    expect(rowTexts(page)).toEqual(
      expect.arrayContaining([
        ["2 UN x 10,50", "21,00"],
        ["TOTAL R$", "21,00"],
        ["Recebido R$", "50,00"],
        ["Troco R$", "29,00"],
      ]),
    );
    const text = page.textContent!;
    expect(text.indexOf("LOJA EXEMPLO")).toBeLessThan(text.indexOf("COMPROVANTE DE VENDA"));
    expect(text.indexOf("Troco R$")).toBeLessThan(text.indexOf("Obrigado pela preferência!"));
  });

  it("renders two copies with their labels and one cut between them", () => {
    const document = danfe({ fiscal: fiscalInContingency() });
    const { container } = render(<PrintDocumentView document={document} />);
    const copies = container.querySelectorAll<HTMLElement>("[data-receipt-copy]");
    expect(Array.from(copies, (c) => c.dataset.receiptCopy)).toEqual(["Via do consumidor", "Via do estabelecimento"]);
    expect(within(copies[0]).getByText("Via do consumidor").className).toContain("font-bold");
    expect(screen.getAllByText("corte")).toHaveLength(1);
  });

  it.each([
    [25, 110],
    [40, 152],
    [10, 110],
  ])("a QR of at least %i mm is %i px wide", (minSizeMm, px) => {
    const document: PrintDocument = { kind: "test-page", paper: "bobina58", blocks: [{ kind: "qrcode", value: "x", minSizeMm }] };
    const { container } = render(<PrintDocumentView document={document} />);
    expect(container.querySelector("svg")!.getAttribute("width")).toBe(String(px));
    expect((container.firstElementChild as HTMLElement).style.width).toBe("48mm");
  });
});

function fiscalInContingency() {
  return { nfceNumber: 7, nfceSeries: 1, nfceKey: null, nfceProtocol: null, nfceAuthorizedAt: null, nfceEnvironment: 1, nfceQrCode: null, nfceEmissionType: 9 };
}

describe("WarrantyTerm", () => {
  const base: WarrantyTermProps = {
    productName: "Furadeira 500 W",
    warrantyMonths: 12,
    customProperties: [
      { attributeId: "a1", name: "Voltagem", value: "220 V" },
      { attributeId: "a2", name: "Cor", value: "" },
    ],
    itemAttributeValues: [{ attributeId: "a3", attribute: { name: "Número de série" }, value: "SN-001" }],
    customer: { name: "Joana Prado", document: "52998224725" },
    companyName: "Ferragens Centro",
    companyDocument: "CNPJ 12.345.678/0001-95 IE 123456789",
    purchaseDate: "2026-03-10T15:30:00.000Z",
  };
  const lines = (props: WarrantyTermProps) => {
    cleanup();
    const { container } = render(<WarrantyTerm {...props} />);
    return Array.from(container.querySelectorAll("#warranty-receipt .max-w-\\[560px\\] > div"), (d) => d.textContent);
  };

  it("lists customer, product, term, the filled properties and the purchase date", () => {
    expect(lines(base)).toEqual([
      "Cliente: Joana Prado",
      "CPF: 529.982.247-25",
      "Produto: Furadeira 500 W",
      "Prazo de garantia: 12 meses",
      "Voltagem: 220 V",
      "Número de série: SN-001",
      "Data da compra: 10/03/2026",
    ]);
    expect(screen.getByText("FERRAGENS CENTRO")).toBeTruthy();
    expect(screen.getByText("TERMO DE GARANTIA")).toBeTruthy();
    expect(screen.getByText("Vendedor")).toBeTruthy();
    expect(screen.getByText("Comprador")).toBeTruthy();
  });

  it.each([
    ["no customer", { customer: null, warrantyMonths: 1 }, ["Cliente: —", "Produto: Furadeira 500 W", "Prazo de garantia: 1 mês"]],
    ["a company customer", { customer: { name: "Obra Ltda", document: "11.222.333/0001-81" } }, ["Cliente: Obra Ltda", "CNPJ: 11.222.333/0001-81"]],
    ["a company whose CNPJ has letters", { customer: { name: "Nova Ltda", document: "12ABC34501DE35" } }, ["Cliente: Nova Ltda", "CNPJ: 12.ABC.345/01DE-35"]],
    ["no term", { warrantyMonths: 0, customer: { name: "Rui" } }, ["Cliente: Rui", "Produto: Furadeira 500 W", "Voltagem: 220 V"]],
  ] as const)("%s", (_name, overrides, start) => {
    expect(lines({ ...base, ...overrides }).slice(0, start.length)).toEqual(start);
  });
});
