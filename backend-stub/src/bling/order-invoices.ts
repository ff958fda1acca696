// Emissions of an NF-e in Bling from a sales order: prepared as a draft in Bling (whose fiscal
// totals and price rounding Bling computes), transmitted only after an explicit confirmation, then
// followed until SEFAZ answers. Quantities have up to 4 decimals; the discount up to 4 decimals,
// applied to every unit price and rounded to 10 decimals; Bling writes unit prices with 2.

import { PRICE_SCALE, QUANTITY_SCALE, reaisOf } from "./decimal.js";
import type { StubOrderInvoice } from "./records.js";

const big = (value: number) => BigInt(value);
const halfUpDivide = (numerator: bigint, denominator: bigint) => (numerator * 2n + denominator) / (denominator * 2n);

/** The unit price less d % in units of 10⁻¹⁰, d given in ten-thousandths of a percent. */
export function discountedPriceUnits(price: number, discountTenThousandths: number): bigint {
  const units = big(Math.round(price * PRICE_SCALE));
  return halfUpDivide(units * big(1_000_000 - discountTenThousandths), 1_000_000n);
}

/** Quantity × price (10⁻¹⁰ units) in centavos, half up. */
export function lineCentsOfUnits(quantity: number, priceUnits: bigint): number {
  return Number(halfUpDivide(big(Math.round(quantity * QUANTITY_SCALE)) * priceUnits, 1_000_000_000_000n));
}

/** Bling's unit price: the discounted price written with 2 decimals, half up, in centavos. */
export const blingPriceCents = (priceUnits: bigint) => Number(halfUpDivide(priceUnits, 100_000_000n));

export function toOrderInvoiceAnswer(invoice: StubOrderInvoice) {
  const document = invoice.document;
  return {
    id: invoice.id,
    orderNumber: invoice.orderNumber,
    revision: invoice.revision,
    stage: invoice.stage,
    document: document && {
      number: document.number,
      series: document.series,
      status: document.status,
      total: reaisOf(document.totalCents),
      key: document.key,
      fiscalTotals: document.fiscalTotals,
    },
    priceAdjustments: invoice.priceAdjustments,
    message: invoice.message,
    snapshot: invoice.snapshot,
    createdByName: invoice.createdByName,
    createdAt: invoice.createdAt,
  };
}

export const ORDER_INVOICE_MESSAGES = {
  featureOff: "A emissão de NF pelo Bling não está habilitada nesta loja.",
  notFound: "Emissão não encontrada.",
  requestId: "requestId inválido: envie um UUID.",
  requestReused: "Este requestId já foi usado com outros dados.",
  revision: "O pedido mudou no Bling desde a leitura. Busque o pedido de novo.",
  items: "Selecione itens diferentes para emitir.",
  item: "Item não encontrado no pedido.",
  quantity: "Quantidade inválida ou acima do saldo disponível.",
  discount: "Informe desconto de 0% até menos de 100%.",
  discountDecimals: "Desconto: no máximo 4 casas decimais.",
  zeroPrice: "O desconto zerou o preço do item.",
  nature: "Natureza de operação não encontrada no Bling.",
  notDraft: "Esta emissão não está pronta para envio.",
  accepted: "Confirme a emissão para enviar a NF-e.",
  sendRevision: "A emissão mudou desde a conferência. Abra-a de novo antes de emitir.",
  orderChanged: "O pedido mudou no Bling depois desta preparação (outra emissão ou edição). Busque o pedido e prepare a NF-e de novo.",
  invoiceId: "ID da NF inválido: use só dígitos.",
  status: "Parâmetro status inválido: use um número de 1 a 11.",
  orderFilter: "Parâmetro orderNumber inválido: use só dígitos.",
  sending: "Há uma emissão deste pedido em andamento.",
  allInvoiced: "Todos os itens deste pedido já foram faturados.",
  noDocument: "O cliente do pedido não tem CPF ou CNPJ no Bling.",
} as const;
