// Demonstration documents of a fictitious shop, one for each division of the printouts.

import {
  buildDanfeNfce,
  buildNonFiscalReceipt,
  buildTestPage,
  type DocumentCompany,
  type PaperKind,
  type PrintDocument,
  type ReceiptLine,
} from "@/shared/printing";

export type SampleId = "danfe-full" | "danfe-minimal" | "danfe-contingency" | "receipt-pos" | "receipt-reprint" | "test-page";

const shop: DocumentCompany = {
  name: "Casa Aurora Utilidades Domésticas Ltda",
  tradeName: "Casa Aurora",
  cnpj: "12345678000195",
  phone: "1133221100",
  address: { street: "Rua das Flores", number: "120", complement: "Loja 3", neighborhood: "Centro", city: "Campinas", state: "SP", zipCode: "13010000" },
};

const item = (key: string, code: string, description: string, quantity: number, unit: string, unitPrice: number, ncm: string | null): ReceiptLine => ({
  key,
  code,
  description,
  quantity,
  unit,
  unitPrice,
  ncm,
});

const lines: ReceiptLine[] = [
  item("1", "CAF-500", "Café Torrado e Moído Tradicional 500 g", 2, "UN", 18.9, "09012100"),
  item("2", "QMF-KG", "Queijo Minas Frescal", 0.735, "KG", 42.5, "04061010"),
  item("3", "PIL-AA2", "Pilha Alcalina AA — embalagem com 2", 1, "PC", 12, "85061010"),
];
const linesTotal = 2 * 18.9 + 31.24 + 12;

const key = "35260312345678000195650010000012341000012345";
const qrBase = "https://www.nfce.fazenda.sp.gov.br/qrcode?p=" + key;

function danfeFull(paper: PaperKind): PrintDocument {
  return buildDanfeNfce({
    company: shop,
    fallbackName: "Loja",
    lines,
    discount: 5,
    total: linesTotal - 5,
    payments: [
      { method: "pix", amount: 50 },
      { method: "dinheiro", amount: 30 },
    ],
    customerDocument: "529.982.247-25",
    issuedAt: "2026-03-10T15:30:00.000Z",
    fiscal: {
      nfceNumber: 1234,
      nfceSeries: 1,
      nfceKey: key,
      nfceProtocol: "135260000012345",
      nfceAuthorizedAt: "2026-03-10T15:30:04.000Z",
      nfceEnvironment: 2,
      nfceQrCode: qrBase + "|2|2|1|3A1F0C9E2B7D4E5F6A8B9C0D1E2F3A4B5C6D7E8F",
      nfceEmissionType: 1,
    },
    approxTaxes: 14.37,
    paper,
  });
}

// Always on the narrow roll, whatever paper the page previews the bytes on.
function danfeMinimal(): PrintDocument {
  return buildDanfeNfce({
    company: { name: shop.name, cnpj: shop.cnpj },
    fallbackName: "Loja",
    lines: [item("1", "PIL-AA2", "Pilha Alcalina AA", 1, "PC", 12, null)],
    discount: 0,
    total: 12,
    payments: [{ method: "debito", amount: 12 }],
    customerDocument: null,
    issuedAt: "2026-03-10T16:02:00.000Z",
    fiscal: {
      nfceNumber: 1235,
      nfceSeries: 1,
      nfceKey: "35260312345678000195650010000012351000012351",
      nfceProtocol: "135260000012346",
      nfceAuthorizedAt: null,
      nfceEnvironment: 1,
      nfceQrCode: "https://www.nfce.fazenda.sp.gov.br/qrcode?p=35260312345678000195650010000012351000012351|2|1|1|AB12",
      nfceEmissionType: 1,
    },
    approxTaxes: null,
    paper: "bobina58",
  });
}

// An offline contingency QR carries the emission date, the total and the digest: a long value.
function danfeContingency(paper: PaperKind): PrintDocument {
  const digest = "6A4F2C1B9E8D7A6F5E4D3C2B1A0F9E8D7C6B5A4F".repeat(6);
  return buildDanfeNfce({
    company: shop,
    fallbackName: "Loja",
    lines: lines.slice(0, 2),
    discount: 0,
    total: 2 * 18.9 + 31.24,
    payments: [{ method: "credito", amount: 2 * 18.9 + 31.24 }],
    customerDocument: "11.222.333/0001-81",
    issuedAt: "2026-03-10T17:45:00.000Z",
    fiscal: {
      nfceNumber: 1236,
      nfceSeries: 1,
      nfceKey: "35260312345678000195650010000012369000012363",
      nfceProtocol: null,
      nfceAuthorizedAt: null,
      nfceEnvironment: 1,
      nfceQrCode: "https://www.nfce.fazenda.sp.gov.br/qrcode?p=35260312345678000195650010000012369000012363|2|1|10|69,04|" + digest + "|1|ABCDEF0123456789",
      nfceEmissionType: 9,
    },
    approxTaxes: 9.1,
    paper,
  });
}

function receiptPos(paper: PaperKind): PrintDocument {
  return buildNonFiscalReceipt({
    company: shop,
    fallbackName: "Loja",
    lines,
    discount: 0,
    total: linesTotal,
    payments: [{ method: "dinheiro", amount: linesTotal }],
    issuedAt: "2026-03-10T15:30:00.000Z",
    saleId: "a1b2c3d4-e5f6-4711-8899-aabbccddeeff",
    operator: "Carla Dias",
    customerName: "João da Silva",
    cashReceived: 100,
    paper,
  });
}

function receiptReprint(paper: PaperKind): PrintDocument {
  return buildNonFiscalReceipt({
    company: { name: shop.name, cnpj: shop.cnpj, address: shop.address },
    fallbackName: "Loja",
    lines: lines.map((line) => ({ ...line, code: "" })),
    discount: 3.04,
    total: linesTotal - 3.04,
    payments: [
      { method: "credito_parcelado", amount: 60 },
      { method: "pix", amount: linesTotal - 3.04 - 60 },
    ],
    issuedAt: "2026-03-09T11:10:00.000Z",
    saleId: "f00dbabe-0000-4000-8000-000000000001",
    operator: null,
    customerName: null,
    cashReceived: null,
    paper,
  });
}

export const SAMPLES: readonly { id: SampleId; label: string; build: (paper: PaperKind, printer: string) => PrintDocument }[] = [
  { id: "danfe-full", label: "DANFE NFC-e, todas as divisões", build: (paper) => danfeFull(paper) },
  { id: "danfe-minimal", label: "DANFE NFC-e, mínimo", build: () => danfeMinimal() },
  { id: "danfe-contingency", label: "DANFE NFC-e, contingência", build: (paper) => danfeContingency(paper) },
  { id: "receipt-pos", label: "Comprovante não fiscal, PDV", build: (paper) => receiptPos(paper) },
  { id: "receipt-reprint", label: "Comprovante não fiscal, reimpressão", build: (paper) => receiptReprint(paper) },
  { id: "test-page", label: "Página de teste da impressora", build: (paper, printer) => buildTestPage({ printer, paper, now: new Date("2026-03-10T15:30:00.000Z") }) },
];
