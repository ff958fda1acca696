// The NF from an order's arithmetic and labels. Line totals are worked in integers: quantity
// (4 decimals) × price (10 decimals) rounded half up to the centavo, with no binary float error.

import { readTypedPercent, readTypedQuantity } from "@/shared/format";
import type { BlingOrderItemForInvoice, FiscalTotalKey, OrderInvoice } from "./api";
import { ORDER_INVOICE_TEXTS as T } from "./texts";

export type Checked<T> = { ok: true; value: T } | { ok: false; error: string };
const refused = (error: string) => ({ ok: false, error }) as const;
const accepted = <V>(value: V) => ({ ok: true, value }) as const;

export const BLING_INVOICE_STATUS_LABELS: Record<number, string> = {
  1: "Pendente",
  2: "Cancelada",
  3: "Aguardando recibo",
  4: "Rejeitada",
  5: "Autorizada",
  6: "DANFE emitida",
  7: "Registrada",
  8: "Aguardando protocolo",
  9: "Denegada",
  10: "Consultando situação",
  11: "Bloqueada",
};

export const FISCAL_TOTAL_FIELDS: readonly { key: FiscalTotalKey; label: string }[] = [
  { key: "products", label: "Produtos" },
  { key: "freight", label: "Frete" },
  { key: "insurance", label: "Seguro" },
  { key: "discount", label: "Desconto na NF" },
  { key: "expenses", label: "Outras despesas" },
  { key: "icmsBase", label: "Base de cálculo do ICMS" },
  { key: "icms", label: "ICMS" },
  { key: "icmsStBase", label: "Base de cálculo do ICMS ST" },
  { key: "icmsSt", label: "ICMS ST" },
  { key: "ipi", label: "IPI" },
  { key: "pis", label: "PIS" },
  { key: "cofins", label: "COFINS" },
  { key: "importTax", label: "Imposto de importação" },
  { key: "approximateTaxes", label: "Tributos aproximados" },
];

export function describeOrderInvoiceStatus(invoice: Pick<OrderInvoice, "stage" | "document">): string {
  if (invoice.document) return BLING_INVOICE_STATUS_LABELS[invoice.document.status] ?? T.unknownStatus;
  if (invoice.stage === "preparing") return T.preparing;
  if (invoice.stage === "failed") return T.prepareFailed;
  return T.reconcile;
}

/** An NF-e item keeps its quantity to four decimals, as the supplier wrote it. */
export const INVOICE_QUANTITY_RULES = { min: 0, decimals: 4 } as const;

/** A typed quantity read by the rule its field shows; NaN when it is refused. */
function readQuantity(text: string): number {
  const typed = readTypedQuantity(text, INVOICE_QUANTITY_RULES);
  return typed.kind === "number" ? typed.value : Number.NaN;
}

/** The discount read like every percentage of the system; NaN when it is refused (or blank). */
function readDiscount(text: string): number {
  const typed = readTypedPercent(text);
  return typed.kind === "percent" ? typed.value : Number.NaN;
}

/** A discount keeps part of the price: from 0 up to, not including, 100. */
export const discountLeavesPrice = (percent: number) => percent < 100;

const QUANTITY_SCALE = 10_000;
const PRICE_SCALE = 10_000_000_000;

export function discountedUnitPrice(unitPrice: number, discountText: string): Checked<number> {
  const discount = readDiscount(discountText);
  if (Number.isNaN(discount) || !discountLeavesPrice(discount)) return refused(T.discountRange);
  const price = Math.round(unitPrice * (1 - discount / 100) * PRICE_SCALE) / PRICE_SCALE;
  return price > 0 ? accepted(price) : refused(T.zeroPrice);
}

export function lineTotalCents(quantity: number, price: number): Checked<number> {
  if (!Number.isFinite(quantity) || !Number.isFinite(price) || quantity < 0 || price < 0) return refused(T.badLine);
  const q = Math.round(quantity * QUANTITY_SCALE);
  const p = Math.round(price * PRICE_SCALE);
  if (!Number.isSafeInteger(q) || !Number.isSafeInteger(p)) return refused(T.outOfBounds);
  const cents = (BigInt(q) * BigInt(p) + 500_000_000_000n) / 1_000_000_000_000n;
  return cents <= BigInt(Number.MAX_SAFE_INTEGER) ? accepted(Number(cents)) : refused(T.outOfBounds);
}

interface InvoiceLinePreview {
  itemId: string;
  quantity: number;
  price: number;
  cents: number;
}

export interface InvoiceLines {
  lines: { itemId: string; quantity: number }[];
  previews: InvoiceLinePreview[];
  discountPercent: number;
  totalCents: number;
}

/** The lines to prepare, from the items with a quantity above 0; the first fault found is the form's error. */
export function buildInvoiceLines(items: readonly BlingOrderItemForInvoice[], quantities: Readonly<Record<string, string>>, discountText: string): Checked<InvoiceLines> {
  if (discountText.trim() === "") return refused(T.discountBlank);
  // A line is every item whose quantity is not left at 0; what is not a number is refused below.
  const typed = items.map((item) => ({ item, text: (quantities[item.id] ?? "").trim() })).filter(({ text }) => text !== "" && readQuantity(text) !== 0);
  if (typed.length === 0 || new Set(typed.map(({ item }) => item.id)).size !== typed.length) return refused(T.distinctItems);
  const previews: InvoiceLinePreview[] = [];
  let totalCents = 0;
  for (const { item, text } of typed) {
    const quantity = readQuantity(text);
    if (!Number.isFinite(quantity) || quantity <= 0 || quantity > item.available) return refused(T.badQuantity);
    const price = discountedUnitPrice(item.unitPrice, discountText);
    if (!price.ok) return price;
    const cents = lineTotalCents(quantity, price.value);
    if (!cents.ok) return cents;
    previews.push({ itemId: item.id, quantity, price: price.value, cents: cents.value });
    totalCents += cents.value;
  }
  return accepted({
    lines: previews.map(({ itemId, quantity }) => ({ itemId, quantity })),
    previews,
    discountPercent: readDiscount(discountText),
    totalCents,
  });
}
