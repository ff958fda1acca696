import { formatAddress, formatCnpj, formatCpf, formatDateTime, formatPhone, isCnpjShaped } from "@/shared/format";
import {
  formatNfceKey,
  formatNfceNumber,
  formatNfceSeries,
  NFCE_CONSULTATION_URL_PRODUCTION,
  nfceConsultationUrl,
  paymentMethodLabel,
  saleShortId,
} from "@/shared/sales";
import {
  boxBlock,
  centeredText,
  DEFAULT_PAPER,
  DIVIDER,
  rowBlock,
  SPACE,
  textBlock,
  formatPrintMoney as money,
  formatPrintQuantity as quantity,
  type DocumentCompany,
  type DocumentPayment,
  type PaperKind,
  type PrintBlock,
  type PrintDocument,
  type ReceiptLine,
} from "./model";
import { changeOver, fromCents, lineTotalCents, toCents } from "./money";
import { DANFE_COPY_LABELS, RECEIPT_TEXTS as T } from "./texts";

const present = (text: string | null | undefined): text is string => typeof text === "string" && text.trim() !== "";
const firstPresent = (...names: (string | null | undefined)[]): string => names.find(present) ?? "";

function subtotalOf(lines: readonly ReceiptLine[]): number {
  return fromCents(lines.reduce((sum, line) => sum + lineTotalCents(line.quantity, line.unitPrice), 0));
}

function lineBlocks(line: ReceiptLine): PrintBlock {
  return rowBlock(
    `${quantity(line.quantity)} ${line.unit} x ${money(line.unitPrice)}`,
    money(fromCents(lineTotalCents(line.quantity, line.unitPrice))),
  );
}

// What every sale document is built from.
interface SaleDocumentInput {
  company: DocumentCompany | null;
  fallbackName: string;
  lines: ReceiptLine[];
  discount: number;
  total: number;
  payments: DocumentPayment[];
}

export interface NonFiscalReceiptInput extends SaleDocumentInput {
  issuedAt: string;
  saleId: string;
  operator: string | null;
  customerName: string | null;
  cashReceived: number | null;
  paper?: PaperKind;
}

export function buildNonFiscalReceipt(input: NonFiscalReceiptInput): PrintDocument {
  const { company } = input;
  const subtotal = subtotalOf(input.lines);
  const received =
    input.cashReceived !== null && toCents(input.cashReceived) > toCents(input.total) ? input.cashReceived : null;
  const change =
    received !== null
      ? fromCents(toCents(received) - toCents(input.total))
      : changeOver(input.payments.map((p) => p.amount), input.total);
  const shopName = firstPresent(company?.tradeName, company?.name, input.fallbackName);
  const address = formatAddress(company?.address);

  const blocks: PrintBlock[] = [centeredText(shopName.toLocaleUpperCase("pt-BR"), { bold: true, size: "large" })];
  if (address) blocks.push(centeredText(address));
  if (present(company?.phone)) blocks.push(centeredText("Tel.: " + formatPhone(company.phone)));
  if (present(company?.cnpj)) blocks.push(centeredText("CNPJ: " + formatCnpj(company.cnpj)));
  blocks.push(DIVIDER, boxBlock([T.receiptTitle, T.notFiscal], { bold: true }), SPACE);
  blocks.push(rowBlock("Venda #" + saleShortId(input.saleId), formatDateTime(input.issuedAt)));
  if (present(input.operator)) blocks.push(textBlock("Operador: " + input.operator));
  if (present(input.customerName)) blocks.push(textBlock("Cliente: " + input.customerName));
  blocks.push(DIVIDER);
  for (const line of input.lines) blocks.push(SPACE, textBlock(line.description, { bold: true }), lineBlocks(line));
  blocks.push(DIVIDER);
  if (input.discount > 0) {
    blocks.push(rowBlock("Subtotal R$", money(subtotal)), rowBlock("Desconto R$", "-" + money(input.discount)));
  }
  blocks.push(rowBlock("TOTAL R$", money(input.total), { bold: true }), SPACE);
  for (const payment of input.payments) blocks.push(rowBlock(paymentMethodLabel(payment.method), money(payment.amount)));
  if (received !== null) blocks.push(rowBlock("Recebido R$", money(received)));
  if (change > 0) blocks.push(rowBlock("Troco R$", money(change)));
  blocks.push(DIVIDER, centeredText(T.notFiscal, { bold: true }), centeredText(T.thanks));
  return { kind: "non-fiscal", paper: input.paper ?? DEFAULT_PAPER, blocks };
}

interface DanfeFiscalFields {
  nfceNumber: number | null;
  nfceSeries: number | null;
  nfceKey: string | null;
  nfceProtocol: string | null;
  nfceAuthorizedAt: string | null;
  nfceEnvironment: number | null;
  nfceQrCode: string | null;
  nfceEmissionType: number | null;
}

export interface DanfeInput extends SaleDocumentInput {
  customerDocument: string | null;
  issuedAt: string;
  fiscal: DanfeFiscalFields;
  approxTaxes: number | null;
  paper?: PaperKind;
}

function consumerLine(document: string | null): string {
  if (isCnpjShaped(document ?? "")) return "CONSUMIDOR CNPJ: " + formatCnpj(document ?? "");
  const digits = (document ?? "").replace(/\D/g, "");
  if (digits.length === 11) return "CONSUMIDOR CPF: " + formatCpf(digits);
  return "CONSUMIDOR NÃO IDENTIFICADO";
}

export function buildDanfeNfce(input: DanfeInput): PrintDocument {
  const { company, fiscal } = input;
  const itemCount = input.lines.reduce((sum, line) => sum + line.quantity, 0);
  const subtotal = subtotalOf(input.lines);
  const change = changeOver(input.payments.map((p) => p.amount), input.total);
  const shopName = firstPresent(company?.name, company?.tradeName, input.fallbackName);
  const pendingContingency = fiscal.nfceEmissionType === 9 && !present(fiscal.nfceProtocol);
  const address = formatAddress(company?.address);

  const blocks: PrintBlock[] = [centeredText(shopName.toLocaleUpperCase("pt-BR"), { bold: true, size: "large" })];
  if (present(company?.cnpj)) blocks.push(centeredText("CNPJ: " + formatCnpj(company.cnpj)));
  if (address) blocks.push(centeredText(address));
  blocks.push(DIVIDER, centeredText(T.danfeTitle, { bold: true }), DIVIDER);
  blocks.push(rowBlock("CÓDIGO DESCRIÇÃO", "QTD UN VL.UNIT VL.TOTAL", { bold: true, size: "small" }));
  for (const line of input.lines) {
    blocks.push(SPACE, textBlock(line.code + " " + line.description));
    if (present(line.ncm)) blocks.push(textBlock("NCM " + line.ncm, { size: "small" }));
    blocks.push(lineBlocks(line));
  }
  blocks.push(DIVIDER, rowBlock("Qtd. total de itens", quantity(itemCount)), rowBlock("Valor total R$", money(subtotal)));
  if (input.discount > 0) blocks.push(rowBlock("Desconto R$", "-" + money(input.discount)));
  blocks.push(rowBlock("VALOR A PAGAR R$", money(input.total), { bold: true }), SPACE);
  blocks.push(rowBlock("FORMA DE PAGAMENTO", "VALOR PAGO R$", { bold: true }));
  for (const payment of input.payments) blocks.push(rowBlock(paymentMethodLabel(payment.method), money(payment.amount)));
  if (change > 0) blocks.push(rowBlock("Troco R$", money(change)));
  blocks.push(DIVIDER, centeredText(T.consultByKey), centeredText(nfceConsultationUrl(fiscal.nfceEnvironment)));
  if (present(fiscal.nfceKey)) blocks.push(SPACE, centeredText(formatNfceKey(fiscal.nfceKey)));
  blocks.push(DIVIDER, centeredText(consumerLine(input.customerDocument)), DIVIDER);
  if (fiscal.nfceNumber !== null) {
    blocks.push(
      centeredText(
        `NFC-e nº ${formatNfceNumber(fiscal.nfceNumber)} Série ${formatNfceSeries(fiscal.nfceSeries)} ${formatDateTime(input.issuedAt)}`,
      ),
    );
  }
  if (present(fiscal.nfceProtocol)) {
    const at = fiscal.nfceAuthorizedAt ? " " + formatDateTime(fiscal.nfceAuthorizedAt) : "";
    blocks.push(centeredText("Protocolo de autorização: " + fiscal.nfceProtocol + at));
  }
  if (pendingContingency) blocks.push(SPACE, boxBlock([T.contingency, T.pendingAuthorization], { bold: true }));
  if (fiscal.nfceEnvironment === 2) blocks.push(SPACE, boxBlock([T.homologation], { bold: true, size: "small" }));
  if (present(fiscal.nfceQrCode)) blocks.push(SPACE, { kind: "qrcode", value: fiscal.nfceQrCode, minSizeMm: 25 });
  if (input.approxTaxes !== null && input.approxTaxes > 0) {
    blocks.push(DIVIDER, rowBlock("Tributos totais incidentes (Lei Federal 12.741/2012) R$", money(input.approxTaxes)));
  }
  const document: PrintDocument = { kind: "danfe-nfce", paper: input.paper ?? DEFAULT_PAPER, blocks };
  return pendingContingency ? { ...document, copies: [...DANFE_COPY_LABELS] } : document;
}

export interface TestPageInput {
  printer: string;
  paper?: PaperKind;
  now?: Date;
}

export function buildTestPage({ printer, paper = DEFAULT_PAPER, now = new Date() }: TestPageInput): PrintDocument {
  const blocks: PrintBlock[] = [
    centeredText("TESTE DE IMPRESSORA", { bold: true, size: "large" }),
    centeredText(printer),
    centeredText(formatDateTime(now.toISOString())),
    DIVIDER,
    textBlock("Acentos (todos devem sair iguais à tela):"),
    textBlock("ÇÃÕÁÉÍÓÚÂÊÔÀ çãõáéíóúâêôà nº"),
    DIVIDER,
    textBlock("Colunas: a régua quebra onde o papel acaba."),
    textBlock("1234567890".repeat(7)),
    rowBlock("Texto à esquerda", "R$ 1.234,56"),
    rowBlock("Negrito", "R$ 0,99", { bold: true }),
    textBlock("Letra pequena, para a chave de acesso e o rodapé.", { size: "small" }),
    DIVIDER,
    centeredText("Aponte a câmera do celular para o QR:"),
    SPACE,
    { kind: "qrcode", value: NFCE_CONSULTATION_URL_PRODUCTION, minSizeMm: 25 },
    SPACE,
    centeredText("Deve abrir a consulta de NFC-e da SEFAZ-SP."),
    SPACE,
    centeredText("Fim do teste. O papel corta logo abaixo.", { size: "small" }),
  ];
  return { kind: "test-page", paper, blocks };
}
