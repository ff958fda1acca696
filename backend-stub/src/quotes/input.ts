// Reading the body of POST /quotes and PATCH /quotes/:id (QuoteInput). A malformed field is a
// client's fault and is refused with 422 and a message that names it, before anything is kept.

import { randomUUID } from "node:crypto";
import { HttpError } from "../errors.js";
import { hasPermission, PERMISSION_REFUSED_MESSAGE } from "../guards.js";
import { isRecord } from "../sales/sale-shape.js";
import { refuseDiscountOverSellerLimit } from "../sales/counter-rules.js";
import type { StubUser, Customer, Product } from "../records.js";
import { boundedLineCents, checkAmount, checkDocumentCents } from "../bounds.js";
import { isRealDay } from "../dates.js";
import { shopToday } from "../shop-day.js";
import { cents, quoteSubtotalCents, type ItemKind, type StubQuote, type StubQuoteItem } from "./records.js";
import type { CustomerRecordsState } from "../customers/records.js";
import type { RequestOf } from "../request.js";
import type { CatalogueState } from "../catalogue/records.js";
import type { CashSessionRecord } from "../cash-register/records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { users: StubUser[]; products: Product[]; customers: Customer[]; catalogue: CatalogueState; customerRecords: CustomerRecordsState; cashSessions: CashSessionRecord[] };

const DETAILS_MAX = 255;
const PAST_VALIDITY_MESSAGE = "A validade não pode ser anterior a hoje.";

export type QuoteFields = Pick<
  StubQuote,
  "customerId" | "assetId" | "items" | "discount" | "sellerUserId" | "validUntil" | "deliveryTime" | "paymentTerms" | "notes" | "extraFields"
>;

const invalid = (message: string) => new HttpError(422, message);
const signedIn = (ctx: RequestOf<State>): StubUser => ctx.user as StubUser;

function textField(body: Record<string, unknown>, field: string): string {
  const value = body[field];
  if (value === undefined || value === null) return "";
  if (typeof value !== "string") throw invalid(`Campo ${field} inválido.`);
  return value.trim();
}

function idField(body: Record<string, unknown>, field: string): string | null {
  const value = body[field];
  if (value === undefined || value === null || value === "") return null;
  if (typeof value !== "string") throw invalid(`Campo ${field} inválido.`);
  return value;
}

function readItem(ctx: RequestOf<State>, raw: unknown, index: number): StubQuoteItem {
  const n = index + 1;
  if (!isRecord(raw)) throw invalid(`Item ${n} inválido.`);
  const kind: ItemKind = raw.kind === "part" ? "part" : raw.kind === "service" || raw.kind === undefined ? "service" : (() => {
    throw invalid(`Item ${n}: tipo inválido.`);
  })();
  const productId = idField(raw, "productId");
  const product = productId === null ? undefined : ctx.state.products.find((candidate) => candidate.id === productId && candidate.storeId === ctx.store?.id);
  if (productId !== null && !product) throw invalid(`Item ${n}: produto não encontrado.`);
  // The catalogue offers quotes only active products; one retired since cannot be quoted again.
  if (product && !product.active) throw invalid(`Item ${n}: o produto ${product.name} está inativo.`);
  const description = typeof raw.description === "string" ? raw.description.trim() : "";
  if (description === "") throw invalid(`Item ${n}: informe a descrição.`);
  if (typeof raw.quantity !== "number" || !Number.isFinite(raw.quantity) || raw.quantity <= 0) throw invalid(`Item ${n}: quantidade inválida.`);
  if (typeof raw.unitPrice !== "number" || !Number.isFinite(raw.unitPrice) || raw.unitPrice < 0) throw invalid(`Item ${n}: preço unitário inválido.`);
  boundedLineCents(raw.quantity, raw.unitPrice, `Item ${n}`);
  const details = textField(raw, "details");
  if (details.length > DETAILS_MAX) throw invalid(`Item ${n}: a descrição do serviço pode ter até 255 caracteres.`);
  return {
    id: randomUUID(),
    productId,
    productName: description,
    // Parts carry no details.
    details: kind === "service" && details !== "" ? details : null,
    quantity: raw.quantity,
    unitPrice: raw.unitPrice,
    kind,
    position: n,
  };
}

function readCustomerAndAsset(ctx: RequestOf<State>, body: Record<string, unknown>): { customerId: string | null; assetId: string | null } {
  const customerId = idField(body, "customerId");
  if (customerId !== null && !ctx.state.customers.some((customer) => customer.id === customerId && customer.storeId === ctx.store?.id)) {
    throw invalid("Cliente não encontrado.");
  }
  const assetId = idField(body, "assetId");
  if (assetId !== null) {
    const asset = ctx.state.customerRecords.assets.find((candidate) => candidate.id === assetId && candidate.storeId === ctx.store?.id);
    if (!asset || asset.customerId !== customerId) throw invalid("Item do cliente não encontrado.");
  }
  return { customerId, assetId };
}

// Every quote carries every extra field the store defines, with its own value (empty when unsent).
function readExtraFields(ctx: RequestOf<State>, body: Record<string, unknown>): QuoteFields["extraFields"] {
  const raw = body.extraFields;
  if (raw !== undefined && raw !== null && !Array.isArray(raw)) throw invalid("Campo extraFields inválido.");
  const sent = new Map<string, string>();
  for (const entry of (raw as unknown[] | undefined) ?? []) {
    if (!isRecord(entry) || typeof entry.key !== "string" || (entry.value !== undefined && typeof entry.value !== "string")) {
      throw invalid("Campo extraFields inválido.");
    }
    sent.set(entry.key, typeof entry.value === "string" ? entry.value.trim() : "");
  }
  const defined = (ctx.store?.company?.quoteExtraFields as { key: string; label: string }[] | undefined) ?? [];
  return defined.map(({ key, label }) => ({ key, label, value: sent.get(key) ?? "" }));
}

export function readQuoteInput(ctx: RequestOf<State>): QuoteFields {
  const body = ctx.body;
  if (!isRecord(body)) throw new HttpError(400, "Envie o orçamento em JSON.");
  if (!Array.isArray(body.items) || body.items.length === 0) throw invalid("O orçamento precisa de pelo menos um item.");
  const items = body.items.map((raw, index) => readItem(ctx, raw, index));
  const discount = body.discount === undefined || body.discount === null ? 0 : body.discount;
  if (typeof discount !== "number" || !Number.isFinite(discount) || discount < 0) throw invalid("Desconto inválido.");
  checkAmount(discount, "Desconto");
  if (cents(discount) > checkDocumentCents(quoteSubtotalCents({ items }), "Subtotal do orçamento")) throw invalid("O desconto não pode passar do subtotal.");
  const validUntil = textField(body, "validUntil");
  if (!isRealDay(validUntil)) throw invalid("Validade inválida: use uma data no formato AAAA-MM-DD.");
  if (validUntil < shopToday()) throw invalid(PAST_VALIDITY_MESSAGE);
  const sellerUserId = idField(body, "sellerUserId");
  if (sellerUserId !== null && !ctx.state.users.some((user) => user.id === sellerUserId && user.storeId === ctx.store?.id && user.active)) {
    throw invalid("Vendedor não encontrado.");
  }
  return {
    ...readCustomerAndAsset(ctx, body),
    items,
    discount: cents(discount) / 100,
    sellerUserId: sellerUserId ?? signedIn(ctx).id,
    validUntil,
    deliveryTime: textField(body, "deliveryTime"),
    paymentTerms: textField(body, "paymentTerms"),
    notes: textField(body, "notes"),
    extraFields: readExtraFields(ctx, body),
  };
}

/**
 * Crediting another seller needs `change_seller` (a seller already on the quote may stay), and
 * nobody but an admin or a manager gives more discount than the seller's limit.
 */
export function checkSellerAndDiscount(ctx: RequestOf<State>, fields: QuoteFields, previousSellerId: string | null): void {
  const user = signedIn(ctx);
  const seller = fields.sellerUserId ?? user.id;
  if (seller !== user.id && seller !== previousSellerId && !hasPermission(user, ctx.store, "change_seller")) {
    throw new HttpError(403, PERMISSION_REFUSED_MESSAGE);
  }
  refuseDiscountOverSellerLimit(ctx, seller, fields.discount, quoteSubtotalCents(fields) / 100);
}
