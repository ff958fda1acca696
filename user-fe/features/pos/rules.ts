// The counter's pure rules: discount limits, split payments, the scanner's outcome, the phone
// guess, and the sale request with its idempotency key. Money is compared in whole centavos (and
// the split tolerance in tenths of a centavo), never as floats.

import { ApiError, NetworkError } from "@/shared/api";
import { formatPercent, fromCents, toCents, toNumber } from "@/shared/format";
import type { Product } from "@/shared/records";
import type { CreateSaleRequest, SalePayment } from "@/features/sales";
import type { SellerOption } from "@/shared/offline";
import type { FiscalOffer } from "./hooks/useFiscalOffer";
import { hasRoomForOneMore, isOutOfStock, isSerialized, type CartItem, type CartState } from "./cart";
import { POS_TEXTS } from "./texts";

export * from "./cart";

// ---------------------------------------------------------------- seller and discount

export interface DiscountLimit {
  name: string;
  maxDiscountPercent: number;
}

export function sellerDiscountLimit(
  sellers: readonly SellerOption[],
  chosenSellerId: string | null,
  currentUserId: string | null | undefined,
): DiscountLimit | null {
  const id = chosenSellerId ?? currentUserId;
  const seller = id ? sellers.find((candidate) => candidate.id === id) : undefined;
  if (!seller || seller.maxDiscountPercent === null || seller.maxDiscountPercent === undefined) return null;
  return { name: seller.name, maxDiscountPercent: seller.maxDiscountPercent };
}

const basisPoints = (percent: number) => Math.round(100 * percent);

export function exceedsDiscountLimit(subtotal: number, discount: number, maxDiscountPercent: number | null | undefined): boolean {
  if (maxDiscountPercent === null || maxDiscountPercent === undefined || !(discount > 0)) return false;
  return 10000 * toCents(discount) > toCents(subtotal) * basisPoints(maxDiscountPercent);
}

// The largest discount the limit allows on this subtotal, in reais.
function maxAllowedDiscount(subtotal: number, maxDiscountPercent: number): number {
  return fromCents(Math.floor((toCents(subtotal) * basisPoints(maxDiscountPercent)) / 10000));
}

export type DiscountMode = "percent" | "fixed";

// Rounded to the centavo before it is shown, compared or sent: 10 % of 33,33 is 3,33, not
// 3,333, or a Pix of exactly the shown total would fall short.
export function discountPreview(subtotal: number, amount: number, mode: DiscountMode): number {
  const subtotalCents = toCents(subtotal);
  const wanted = mode === "percent" ? toCents((subtotal * amount) / 100) : toCents(amount);
  return fromCents(Math.max(0, Math.min(subtotalCents, wanted)));
}

/** The cart's discount as a share of the subtotal, with the one decimal every percentage shows ("9,7%", never "10%"). */
export function discountPercentBadge(discount: number, subtotal: number): string {
  return formatPercent(subtotal > 0 ? (discount / subtotal) * 100 : 0);
}

export function isPrivilegedRole(role: string | null | undefined): boolean {
  return role === "admin" || role === "manager";
}

// A discount applied earlier is checked again whenever the cart, the seller or the limit changes:
// it never stands above the subtotal, and for someone who may not authorise more, never above
// the limit. Answers the discount to keep.
export function reconcileDiscount(
  discount: number,
  subtotal: number,
  limit: DiscountLimit | null,
  privileged: boolean,
): number {
  if (!(discount > 0)) return 0;
  let cents = Math.min(toCents(discount), Math.max(0, toCents(subtotal)));
  if (limit && !privileged && exceedsDiscountLimit(subtotal, fromCents(cents), limit.maxDiscountPercent)) {
    cents = toCents(maxAllowedDiscount(subtotal, limit.maxDiscountPercent));
  }
  return fromCents(cents);
}

export function formatPercentNumber(value: number): string {
  return value.toLocaleString("pt-BR", { maximumFractionDigits: 2 });
}

// ---------------------------------------------------------------- payments

export type CounterMethod = "dinheiro" | "pix" | "debito" | "credito" | "credito_parcelado";
export const INSTALLMENT_CHOICES: readonly number[] = Array.from({ length: 23 }, (_, index) => index + 2);

export interface PaymentLine {
  method: CounterMethod;
  amount: number;
  installments?: number;
}

// Thousandths of a real: the split tolerance of 0,001 is one of these, exactly.
function toMillis(amount: number): number {
  return Math.round(Number((amount * 1000).toPrecision(15))) + 0;
}

export function paidCents(lines: readonly PaymentLine[]): number {
  return lines.reduce((sum, line) => sum + toCents(line.amount), 0);
}

export function leftToPay(total: number, lines: readonly PaymentLine[]): number {
  return fromCents(Math.max(0, toCents(total) - paidCents(lines)));
}

export function splitChange(total: number, lines: readonly PaymentLine[]): number {
  return fromCents(Math.max(0, paidCents(lines) - toCents(total)));
}

export function isFullyPaid(total: number, lines: readonly PaymentLine[]): boolean {
  return paidCents(lines) >= toCents(total);
}

export function cashChange(total: number, received: number): number {
  return fromCents(Math.max(0, toCents(received) - toCents(total)));
}

export type SplitAddResult = { ok: true; line: PaymentLine } | { ok: false; left: number };

// Only cash gives change: another method may cover at most what is left, within 0,001.
export function checkSplitLine(total: number, lines: readonly PaymentLine[], line: PaymentLine): SplitAddResult {
  const left = leftToPay(total, lines);
  if (line.method !== "dinheiro" && toMillis(line.amount) > toMillis(left) + 1) return { ok: false, left };
  // Within the tolerance a card line is taken as exactly what is left.
  const cents = line.method === "dinheiro" ? toCents(line.amount) : Math.min(toCents(line.amount), toCents(left));
  const kept: PaymentLine = { method: line.method, amount: fromCents(cents) };
  if (line.method === "credito_parcelado") kept.installments = line.installments ?? 2;
  return { ok: true, line: kept };
}

export function installmentAmount(total: number, count: number): number {
  return fromCents(Math.round(toCents(total) / count));
}

export function toSalePayments(lines: readonly PaymentLine[]): SalePayment[] {
  return lines.map((line) =>
    line.method === "credito_parcelado"
      ? { method: line.method, amount: line.amount, installments: line.installments ?? 2 }
      : { method: line.method, amount: line.amount },
  );
}

export function hasCashPayment(payments: readonly { method: string }[]): boolean {
  return payments.some((payment) => payment.method === "dinheiro");
}

// ---------------------------------------------------------------- the sale request

export function buildSaleRequest(cart: CartState, payments: SalePayment[], emitNFCe: boolean): CreateSaleRequest {
  const request: CreateSaleRequest = {
    items: cart.items.map((item) =>
      item.itemId
        ? { productId: item.product.id, quantity: item.quantity, unitPrice: item.unitPrice, itemId: item.itemId }
        : { productId: item.product.id, quantity: item.quantity, unitPrice: item.unitPrice },
    ),
    payments,
    discount: cart.discount,
    emitNFCe,
  };
  if (cart.customer) request.customerId = cart.customer.id;
  if (cart.sellerUserId) request.sellerUserId = cart.sellerUserId;
  return request;
}

// How a sale goes to the server: one POST /sales, or a command in this computer's outbox.
export type SalePath = "online" | "offline";

export interface SaleAttempt {
  path: SalePath;
  // The sale's identity: the idempotency key of POST /sales online, the sale's own id in the
  // outbox offline. A sale first tried online and then queued keeps it, so the server, if it got
  // the first post, recognises the queued one as the same sale.
  id: string;
  // The sale the attempt was made for (its cart); another sale gets another attempt.
  fingerprint: string;
  // The body first sent under this key online, exactly as sent: what the server keeps under it.
  sent?: string;
  // Online tries of this attempt that got no answer at all.
  unanswered?: number;
}

// The cart alone: paying another way, or asking for the NFC-e or not, is the same sale.
export function saleFingerprint(cart: CartState): string {
  return JSON.stringify(buildSaleRequest(cart, [], false).items) + JSON.stringify([cart.customer?.id ?? null, cart.discount, cart.sellerUserId]);
}

// The attempt of a confirmation. `kept` is the attempt of the cart on screen, one whose sale may
// already be on record (its answer never came, or said nothing final): that cart confirmed again
// unchanged goes the same way under the same id, even when the counter has switched paths since,
// so the server records it once. Anything else (first try, a cart edited since, after a definite
// refusal) is a new attempt. Only the cart's own attempt is ever passed: another cart with the
// same products is another customer's sale.
export function saleAttemptFor(kept: SaleAttempt | null, fingerprint: string, path: SalePath, newId: () => string): SaleAttempt {
  if (kept && kept.fingerprint === fingerprint) return kept;
  return { path, id: newId(), fingerprint };
}

// Whether two lists of payments are the same payment: the same methods, amounts in centavos and
// instalments, in any order.
export function samePayments(a: readonly SalePayment[], b: readonly SalePayment[]): boolean {
  const key = (payment: SalePayment) => `${payment.method}|${toCents(Number(payment.amount))}|${payment.installments ?? ""}`;
  const left = a.map(key).sort();
  const right = b.map(key).sort();
  return left.length === right.length && left.every((entry, index) => entry === right[index]);
}

// An answer that does not settle the sale: the connection dropped after sending, the server failed
// (possibly after recording it), or the first try with the same key is still running (409).
export function mayHaveBeenRecorded(error: unknown): boolean {
  if (error instanceof NetworkError) return true;
  return error instanceof ApiError && (error.status >= 500 || error.status === 409);
}

// The server already holds another body under this key: the sale first sent with it is on record.
export const KEY_USED_WITH_OTHER_DATA = "Esta chave de idempotência já foi usada com outros dados.";
export function saysKeyHoldsAnotherSale(error: unknown): boolean {
  return error instanceof ApiError && error.status === 422 && error.message === KEY_USED_WITH_OTHER_DATA;
}

// Once a retry of an online attempt got no answer either, the sale may go to this computer's
// queue instead, under the same identity.
export const UNANSWERED_BEFORE_OFFLINE = 2;

// Of the refusals with 422, only the one about the register re-opens the register dialog; a sale
// refused for its own content (a zero total, a missing product) is told as it is.
export function saysRegisterClosed(error: unknown): boolean {
  return error instanceof ApiError && error.status === 422 && /caixa (aberto|fechado)/i.test(error.message);
}

// ---------------------------------------------------------------- scanner

export type ScanOutcome =
  | { kind: "error"; message: string }
  | { kind: "pick-unit"; product: Product; message: string }
  | { kind: "add"; product: Product; message: string };

// Judged against the cart as it is when the lookup answers, not when the code was read.
export function scanOutcome(code: string, product: Product | undefined, items: readonly CartItem[]): ScanOutcome {
  if (!product) return { kind: "error", message: POS_TEXTS.codeNotFound(code) };
  if (isOutOfStock(product)) return { kind: "error", message: POS_TEXTS.outOfStock(product.name) };
  if (isSerialized(product)) return { kind: "pick-unit", product, message: POS_TEXTS.pickUnit(product.name) };
  if (!hasRoomForOneMore([...items], product)) {
    return { kind: "error", message: POS_TEXTS.onlyInStock(product.name, toNumber(product.stock)) };
  }
  return { kind: "add", product, message: POS_TEXTS.added(product.name) };
}

// ---------------------------------------------------------------- customers

export function looksLikePhone(text: string): boolean {
  const trimmed = text.trim();
  if (trimmed === "" || !/^[\d\s()+-]+$/.test(trimmed)) return false;
  let digits = trimmed.replace(/\D/g, "");
  if ((digits.length === 12 || digits.length === 13) && digits.startsWith("55")) digits = digits.slice(2);
  if (digits.length === 11) return digits[2] === "9";
  return digits.length >= 8 && digits.length <= 10;
}

export function customerInitials(name: string): string {
  return name
    .trim()
    .split(/\s+/)
    .filter(Boolean)
    .slice(0, 2)
    .map((word) => word[0]!.toUpperCase())
    .join("");
}

function itemsLabel(count: number): string {
  return count === 1 ? "item" : "itens";
}

// ---------------------------------------------------------------- after recording

export type ResultView = "danfe" | "pending" | "rejection";

export function viewForResult(status: string): ResultView {
  if (status === "autorizada" || status === "contingencia") return "danfe";
  if (status === "pendente") return "pending";
  return "rejection";
}

export function saleSummaryLabel(itemCount: number, customerName: string | null | undefined): string {
  const base = `${itemCount.toLocaleString("pt-BR")} ${itemsLabel(itemCount)}`;
  return customerName ? base + " · " + customerName : base;
}

export function isContingency(result: { status: string; nfceEmissionType: number | null; nfceProtocol: string | null }): boolean {
  return result.status === "contingencia" || (result.nfceEmissionType === 9 && !result.nfceProtocol);
}

// The sale asks for an NFC-e only when the store may issue one now and the operator kept it on.
export function willEmitNfce(fiscal: FiscalOffer, emitNfce: boolean): boolean {
  return fiscal.loaded && fiscal.available && fiscal.ready && emitNfce;
}
