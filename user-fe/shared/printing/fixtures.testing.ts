import { buildDanfeNfce, buildNonFiscalReceipt, type DanfeInput, type NonFiscalReceiptInput } from "./builders";
import type { ReceiptLine } from "./model";

export const line = (description: string, quantity: number, unitPrice: number, extra: Partial<ReceiptLine> = {}): ReceiptLine => ({
  key: description,
  code: "SKU1",
  description,
  quantity,
  unit: "UN",
  unitPrice,
  ncm: null,
  ...extra,
});

// Every character the DOS code page tables place on a command byte (0x01-0x1F and 0x7F).
export const ON_COMMAND_BYTES = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂";

export const company = { name: "Loja Exemplo Ltda", tradeName: "Loja Exemplo", cnpj: "12345678000195", phone: "11987654321" };

export function receipt(overrides: Partial<NonFiscalReceiptInput> = {}) {
  return buildNonFiscalReceipt({
    company,
    fallbackName: "Minha loja",
    lines: [line("Caderno", 2, 10.5)],
    discount: 0,
    total: 21,
    payments: [{ method: "dinheiro", amount: 21 }],
    issuedAt: "2026-03-10T15:30:00.000Z",
    saleId: "abcdef123456",
    operator: "Ana",
    customerName: null,
    cashReceived: null,
    ...overrides,
  });
}

export const fiscal = {
  nfceNumber: 1234,
  nfceSeries: 1,
  nfceKey: "35260312345678000195650010000012341000012345",
  nfceProtocol: "135260000012345",
  nfceAuthorizedAt: "2026-03-10T15:31:00.000Z",
  nfceEnvironment: 1,
  nfceQrCode: "https://www.nfce.fazenda.sp.gov.br/qrcode?p=35260312345678000195650010000012341000012345|2|1|1|ABC",
  nfceEmissionType: 1,
};

export function danfe(overrides: Partial<DanfeInput> = {}) {
  return buildDanfeNfce({
    company,
    fallbackName: "Minha loja",
    lines: [line("Caderno", 2, 10.5, { ncm: "48202000" })],
    discount: 0,
    total: 21,
    payments: [{ method: "pix", amount: 21 }],
    customerDocument: null,
    issuedAt: "2026-03-10T15:30:00.000Z",
    fiscal,
    approxTaxes: null,
    ...overrides,
  });
}
