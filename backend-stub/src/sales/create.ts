// Reading and checking a new sale (POST /sales). The checks run in order before anything is
// recorded; the counter's own rules are added to SALE_CHECKS.

import { randomUUID } from "node:crypto";
import { refuseUnlessFeature } from "../features.js";
import { HttpError } from "../errors.js";
import { hasPermission, PERMISSION_REFUSED_MESSAGE } from "../guards.js";
import type { StubUser } from "../records.js";
import { COUNTER_SALE_CHECKS } from "./counter-rules.js";
import { NO_NFCE, type StubSale } from "./records.js";
import type { CreateSaleInput, SaleCheck, SaleCheckState as State } from "./sale-check.js";
import { isRecord, readSaleShape } from "./sale-shape.js";
import type { RequestOf } from "../request.js";

const invalid = (message: string) => new HttpError(422, message);

export function readCreateSale(ctx: RequestOf<State>): CreateSaleInput {
  const body = ctx.body;
  if (!isRecord(body)) throw new HttpError(400, "Envie a venda em JSON.");
  const storeId = ctx.store?.id;

  const { items, payments, discount, subtotalCents, totalCents } = readSaleShape(body, (raw, n) => {
    const product = ctx.state.products.find((p) => p.id === raw.productId && p.storeId === storeId);
    if (!product) throw invalid(`Item ${n}: produto não encontrado.`);
    if (!product.active) throw invalid(`Item ${n}: o produto ${product.name} está inativo.`);
    return product;
  });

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

const signedIn = (ctx: RequestOf<State>): StubUser => ctx.user as StubUser;

export const SALE_CHECKS: SaleCheck[] = [
  (ctx, input) => {
    if (input.discount > 0 && !hasPermission(signedIn(ctx), ctx.store, "apply_discount")) throw new HttpError(403, PERMISSION_REFUSED_MESSAGE);
  },
  (ctx, input) => {
    const other = input.sellerUserId !== null && input.sellerUserId !== signedIn(ctx).id;
    if (other && !hasPermission(signedIn(ctx), ctx.store, "change_seller")) throw new HttpError(403, PERMISSION_REFUSED_MESSAGE);
  },
  // A sale asked to leave with its NFC-e is refused, before anything is written, where the store
  // does not issue NFC-e.
  (ctx, input) => {
    if (input.emitNFCe) refuseUnlessFeature(ctx.store, "nfce");
  },
  ...COUNTER_SALE_CHECKS,
];

export function newSale(ctx: RequestOf<State>, input: CreateSaleInput, now: number): StubSale {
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
      unitCost: item.product.cost,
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
