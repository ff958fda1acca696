import { describe, expect, it } from "vitest";
import { buildTestPage } from "./builders";
import { company, danfe, fiscal, line, receipt } from "./fixtures.testing";
import type { PrintBlock, PrintDocument } from "./model";

const rows = (doc: PrintDocument) =>
  Object.fromEntries(doc.blocks.flatMap((b) => (b.kind === "row" ? [[b.left, b.right]] : [])));
const texts = (doc: PrintDocument) =>
  doc.blocks.flatMap((b: PrintBlock) => (b.kind === "text" ? [b.text] : b.kind === "box" ? b.lines : []));

describe("non-fiscal receipt: cash received and change", () => {
  it.each([
    ["cash 1350,00 for 1300,10", { total: 1300.1, lines: [line("TV", 1, 1300.1)], payments: [{ method: "dinheiro", amount: 1300.1 }], cashReceived: 1350 }, "1.350,00", "49,90"],
    ["exact payment, nothing received", { total: 21, cashReceived: null }, undefined, undefined],
    ["received equal to the total", { total: 21, cashReceived: 21 }, undefined, undefined],
    ["split over by 0,005", { total: 100, payments: [{ method: "pix", amount: 50 }, { method: "dinheiro", amount: 50.005 }] }, undefined, undefined],
    ["split over by 0,01", { total: 100, payments: [{ method: "pix", amount: 50 }, { method: "dinheiro", amount: 50.01 }] }, undefined, "0,01"],
  ])("%s", (_name, overrides, received, change) => {
    const r = rows(receipt(overrides));
    expect(r["Recebido R$"]).toBe(received);
    expect(r["Troco R$"]).toBe(change);
  });

  it("sums line totals in centavos and shows subtotal and discount only with a discount", () => {
    const lines = [line("A", 3, 0.1), line("B", 0.735, 42.5, { unit: "KG" })];
    expect(rows(receipt({ lines, discount: 0 }))["Subtotal R$"]).toBeUndefined();
    const r = rows(receipt({ lines, discount: 1, total: 30.54 }));
    expect(r["Subtotal R$"]).toBe("31,54");
    expect(r["Desconto R$"]).toBe("-1,00");
    expect(r["0,735 KG x 42,50"]).toBe("31,24");
  });

  it.each([
    [{ ...company, tradeName: "" }, "LOJA EXEMPLO LTDA"],
    [{ tradeName: "", name: "" }, "MINHA LOJA"],
    [company, "LOJA EXEMPLO"],
  ])("shop name %#", (c, expected) => {
    expect(receipt({ company: c }).blocks[0]).toMatchObject({ text: expected, bold: true, size: "large", align: "center" });
  });

  it.each([
    ["12345678000195", "CNPJ: 12.345.678/0001-95"],
    ["12ABC34501DE35", "CNPJ: 12.ABC.345/01DE-35"],
  ])("the shop's CNPJ %s is printed whole, on the receipt and the DANFE", (cnpj, expected) => {
    expect(texts(receipt({ company: { ...company, cnpj } }))).toContain(expected);
    expect(texts(danfe({ company: { ...company, cnpj } }))).toContain(expected);
  });

  it("prints a sale id by its random end (a short one whole) and labels the payments", () => {
    expect(rows(receipt({ saleId: "01a27d2b-9c3e-7f10-8a4b-5c6d7e8f9a0b" }))["Venda #7E8F9A0B"]).toBeDefined();
    const doc = receipt({ saleId: "ab12", payments: [{ method: "credito_parcelado", amount: 21 }, { method: "boleto", amount: 0 }] });
    expect(rows(doc)["Venda #AB12"]).toBeDefined();
    expect(rows(doc)["Crédito parcelado"]).toBe("21,00");
    expect(rows(doc)["boleto"]).toBe("0,00");
    expect(doc.copies).toBeUndefined();
  });
});

describe("DANFE NFC-e", () => {
  it.each([
    ["123.456.789-09", "CONSUMIDOR CPF: 123.456.789-09"],
    ["12345678000195", "CONSUMIDOR CNPJ: 12.345.678/0001-95"],
    ["12ABC34501DE35", "CONSUMIDOR CNPJ: 12.ABC.345/01DE-35"],
    ["12.ABC.345/01DE-35", "CONSUMIDOR CNPJ: 12.ABC.345/01DE-35"],
    ["1234567890123", "CONSUMIDOR NÃO IDENTIFICADO"],
    [null, "CONSUMIDOR NÃO IDENTIFICADO"],
  ])("consumer document %s", (customerDocument, expected) => {
    expect(texts(danfe({ customerDocument }))).toContain(expected);
  });

  it("in contingency without protocol has two labelled copies and the box; with a protocol neither", () => {
    const pending = danfe({ fiscal: { ...fiscal, nfceEmissionType: 9, nfceProtocol: null } });
    expect(pending.copies).toEqual(["Via do consumidor", "Via do estabelecimento"]);
    expect(pending.blocks).toContainEqual({ kind: "box", lines: ["EMITIDA EM CONTINGÊNCIA", "Pendente de autorização"], bold: true });
    const authorised = danfe({ fiscal: { ...fiscal, nfceEmissionType: 9 } });
    expect(authorised.copies).toBeUndefined();
    expect(texts(authorised)).not.toContain("EMITIDA EM CONTINGÊNCIA");
    expect(texts(authorised)).toContain("Protocolo de autorização: 135260000012345 10/03/2026, 12:31");
  });

  it("prefers the legal name, numbers the NFC-e, adds homologation, QR and taxes", () => {
    const doc = danfe({ fiscal: { ...fiscal, nfceEnvironment: 2 }, approxTaxes: 3.2, discount: 1, total: 20, payments: [{ method: "dinheiro", amount: 50 }] });
    const t = texts(doc);
    expect(t[0]).toBe("LOJA EXEMPLO LTDA");
    expect(t).toContain("NFC-e nº 000001234 Série 001 10/03/2026, 12:30");
    expect(t).toContain("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL");
    expect(t).toContain("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta");
    expect(t).toContain("3526 0312 3456 7800 0195 6500 1000 0012 3410 0001 2345");
    expect(t).toContain("NCM 48202000");
    expect(doc.blocks).toContainEqual({ kind: "qrcode", value: fiscal.nfceQrCode, minSizeMm: 25 });
    const r = rows(doc);
    expect([r["Valor total R$"], r["Desconto R$"], r["Troco R$"], r["Qtd. total de itens"]]).toEqual(["21,00", "-1,00", "30,00", "2"]);
    expect(r["Tributos totais incidentes (Lei Federal 12.741/2012) R$"]).toBe("3,20");
  });
});

it("test page carries the 70-digit ruler and the production consultation QR", () => {
  const doc = buildTestPage({ printer: "EPSON", paper: "bobina58", now: new Date("2026-03-10T15:30:00Z") });
  expect(doc).toMatchObject({ kind: "test-page", paper: "bobina58" });
  expect(texts(doc)).toContain("1234567890".repeat(7));
  expect(texts(doc)).toContain("10/03/2026, 12:30");
  expect(doc.blocks).toContainEqual({ kind: "qrcode", value: "https://www.nfce.fazenda.sp.gov.br/consulta", minSizeMm: 25 });
});
