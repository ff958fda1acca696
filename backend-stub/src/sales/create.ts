// Reading and checking a new sale (POST /sales). The checks run in order before anything is
// recorded; the counter's own rules are added to SALE_CHECKS.

import { randomUUID } from "node:crypto";
import type { RequestContext } from "../context.js";
import { HttpError } from "../errors.js";
import { hasPermission, PERMISSION_REFUSED_MESSAGE } from "../guards.js";
import type { Product, StubUser } from "../state.js";
import { NO_NFCE, type SalePaymentRecord, type StubSale } from "./records.js";

export const PAYMENT_METHODS = ["pix", "dinheiro", "debito", "credito", "credito_parcelado", "cartao"] as const;

export interface CreateSaleInput {
  items: { product: Product; quantity: number; unitPrice: number; itemId: string | null }[];
  customerId: string | null;
  payments: SalePaymentRecord[];
  discount: number;
  emitNFCe: boolean;
  sellerUserId: string | null;
  subtotal: number;
  total: number;
}

export type SaleCheck = (ctx: RequestContext, input: CreateSaleInput) => void;

const cents = (amount: number) => Math.round(amount * 100);
const invalid = (message: string) => new HttpError(422, message);
const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);

function amountOf(value: unknown): number | null {
  const number = typeof value === "string" && value.trim() !== "" ? Number(value) : value;
  return typeof number === "number" && Number.isFinite(number) ? number : null;
}

export function readCreateSale(ctx: RequestContext): CreateSaleInput {
  const body = ctx.body;
  if (!isRecord(body)) throw new HttpError(400, "Envie a venda em JSON.");
  const storeId = ctx.store?.id;

  if (!Array.isArray(body.items) || body.items.length === 0) throw invalid("A venda precisa de pelo menos um item.");
  const items = body.items.map((raw, index) => {
    const n = index + 1;
    if (!isRecord(raw)) throw invalid(`Item ${n} inválido.`);
    const product = ctx.state.products.find((p) => p.id === raw.productId && p.storeId === storeId);
    if (!product) throw invalid(`Item ${n}: produto não encontrado.`);
    if (!product.active) throw invalid(`Item ${n}: o produto ${product.name} está inativo.`);
    const quantity = amountOf(raw.quantity);
    if (quantity === null || quantity <= 0) throw invalid(`Item ${n}: quantidade inválida.`);
    const unitPrice = amountOf(raw.unitPrice);
    if (unitPrice === null || unitPrice < 0) throw invalid(`Item ${n}: preço unitário inválido.`);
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
    const payment: SalePaymentRecord = { method: raw.method as string, amount };
    if (raw.method === "credito_parcelado") {
      if (!Number.isInteger(raw.installments) || (raw.installments as number) < 1) throw invalid(`Pagamento ${n}: número de parcelas inválido.`);
      payment.installments = raw.installments as number;
    }
    return payment;
  });

  const discount = body.discount === undefined ? 0 : amountOf(body.discount);
  if (discount === null || discount < 0) throw invalid("Desconto inválido.");
  const subtotalCents = items.reduce((sum, item) => sum + cents(item.quantity * item.unitPrice), 0);
  if (cents(discount) > subtotalCents) throw invalid("O desconto não pode passar do subtotal.");
  const totalCents = subtotalCents - cents(discount);
  if (payments.reduce((sum, p) => sum + cents(p.amount), 0) < totalCents) throw invalid("Os pagamentos não cobrem o total da venda.");

  if (body.emitNFCe !== undefined && typeof body.emitNFCe !== "boolean") throw invalid("emitNFCe precisa ser verdadeiro ou falso.");
  const customerId = typeof body.customerId === "string" && body.customerId !== "" ? body.customerId : null;
  if (customerId !== null && !ctx.state.customers.some((c) => c.id === customerId && c.storeId === storeId)) {
    throw invalid("Cliente não encontrado.");
  }
  const sellerUserId = typeof body.sellerUserId === "string" && body.sellerUserId !== "" ? body.sellerUserId : null;
  if (sellerUserId !== null && !ctx.state.users.some((u) => u.id === sellerUserId && u.storeId === storeId && u.active)) {
    throw invalid("Vendedor não encontrado.");
  }

  return {
    items,
    customerId,
    payments,
    discount,
    emitNFCe: body.emitNFCe === true,
    sellerUserId,
    subtotal: subtotalCents / 100,
    total: totalCents / 100,
  };
}

const signedIn = (ctx: RequestContext): StubUser => ctx.user as StubUser;

export const SALE_CHECKS: SaleCheck[] = [
  (ctx, input) => {
    if (input.discount > 0 && !hasPermission(signedIn(ctx), ctx.store, "apply_discount")) throw new HttpError(403, PERMISSION_REFUSED_MESSAGE);
  },
  (ctx, input) => {
    const other = input.sellerUserId !== null && input.sellerUserId !== signedIn(ctx).id;
    if (other && !hasPermission(signedIn(ctx), ctx.store, "change_seller")) throw new HttpError(403, PERMISSION_REFUSED_MESSAGE);
  },
];

export function newSale(ctx: RequestContext, input: CreateSaleInput, now: number): StubSale {
  const id = randomUUID();
  const user = signedIn(ctx);
  return {
    ...NO_NFCE,
    id,
    storeId: ctx.store?.id ?? "",
    date: new Date(now).toISOString(),
    customerId: input.customerId,
    items: input.items.map((item, index) => ({
      id: `${id}-${index + 1}`,
      saleId: id,
      productId: item.product.id,
      productName: item.product.name,
      quantity: item.quantity,
      unitPrice: item.unitPrice,
      itemId: item.itemId,
    })),
    subtotal: input.subtotal,
    discount: input.discount,
    total: input.total,
    payments: input.payments,
    paymentMethod: input.payments[0]?.method ?? "dinheiro",
    status: "autorizada",
    operator: user.name,
    sellerUserId: input.sellerUserId ?? user.id,
    rejectionReason: null,
  };
}
