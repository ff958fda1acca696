// What makes a sale a sale, wherever it comes from (POST /sales or a sale made offline and
// pushed): lines with a positive quantity and a price, known payment methods with positive
// amounts that cover the total, and a discount between zero and the subtotal. A fault here is a
// client's, and both roads refuse it with the same text (422).

import { boundedLineCents, checkAmount, checkDocumentCents, checkInstallments } from "../bounds.js";
import { HttpError } from "../errors.js";
import type { SalePaymentRecord } from "./records.js";

const PAYMENT_METHODS = ["pix", "dinheiro", "debito", "credito", "credito_parcelado", "cartao"] as const;

interface SaleLineShape<P> {
  product: P;
  quantity: number;
  unitPrice: number;
  itemId: string | null;
}

export interface SaleShape<P> {
  items: SaleLineShape<P>[];
  payments: SalePaymentRecord[];
  discount: number;
  subtotalCents: number;
  totalCents: number;
}

export const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);
const cents = (amount: number) => Math.round(amount * 100);
const invalid = (message: string) => new HttpError(422, message);

export function amountOf(value: unknown): number | null {
  const number = typeof value === "string" && value.trim() !== "" ? Number(value) : value;
  return typeof number === "number" && Number.isFinite(number) ? number : null;
}

/** `productOf` finds each line's product (and refuses it as its road does) before the line's numbers are read. */
export function readSaleShape<P>(body: Record<string, unknown>, productOf: (line: Record<string, unknown>, position: number) => P): SaleShape<P> {
  if (!Array.isArray(body.items) || body.items.length === 0) throw invalid("A venda precisa de pelo menos um item.");
  const items = body.items.map((raw, index): SaleLineShape<P> => {
    const n = index + 1;
    if (!isRecord(raw)) throw invalid(`Item ${n} inválido.`);
    const product = productOf(raw, n);
    const quantity = amountOf(raw.quantity);
    if (quantity === null || quantity <= 0) throw invalid(`Item ${n}: quantidade inválida.`);
    const unitPrice = amountOf(raw.unitPrice);
    if (unitPrice === null || unitPrice < 0) throw invalid(`Item ${n}: preço unitário inválido.`);
    boundedLineCents(quantity, unitPrice, `Item ${n}`);
    if (raw.itemId !== undefined && raw.itemId !== null && typeof raw.itemId !== "string") throw invalid(`Item ${n}: unidade inválida.`);
    return { product, quantity, unitPrice, itemId: typeof raw.itemId === "string" ? raw.itemId : null };
  });

  if (!Array.isArray(body.payments) || body.payments.length === 0) throw invalid("Informe ao menos um pagamento.");
  const payments = body.payments.map((raw, index): SalePaymentRecord => {
    const n = index + 1;
    if (!isRecord(raw) || !PAYMENT_METHODS.includes(raw.method as (typeof PAYMENT_METHODS)[number])) {
      throw invalid(`Pagamento ${n}: forma de pagamento inválida.`);
    }
    const amount = amountOf(raw.amount);
    if (amount === null || amount <= 0) throw invalid(`Pagamento ${n}: valor inválido.`);
    checkAmount(amount, `Pagamento ${n}`);
    const payment: SalePaymentRecord = { method: raw.method as string, amount };
    if (raw.method === "credito_parcelado") {
      const installments = raw.installments;
      if (!Number.isInteger(installments) || (installments as number) < 2 || (installments as number) > 24) throw invalid(`Pagamento ${n}: número de parcelas inválido.`);
      checkInstallments(installments as number, Math.round(amount * 100));
      payment.installments = raw.installments as number;
    }
    return payment;
  });

  const discount = body.discount === undefined ? 0 : amountOf(body.discount);
  if (discount === null || discount < 0) throw invalid("Desconto inválido.");
  checkAmount(discount, "Desconto");
  const subtotalCents = checkDocumentCents(items.reduce((sum, item) => sum + cents(item.quantity * item.unitPrice), 0), "Subtotal da venda");
  if (cents(discount) > subtotalCents) throw invalid("O desconto não pode passar do subtotal.");
  const totalCents = subtotalCents - cents(discount);
  if (payments.reduce((sum, p) => sum + cents(p.amount), 0) < totalCents) throw invalid("Os pagamentos não cobrem o total da venda.");
  return { items, payments, discount, subtotalCents, totalCents };
}
