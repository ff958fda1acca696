// The quote editor's decisions, apart from the screen: its lines and starting values, the totals
// in whole centavos, the seller's discount limit, the asset's auto-fill of the extra fields, the
// draft kept for recovery and the QuoteInput the editor sends.
import { exceedsDiscountLimit } from "@/features/pos";
import { ApiError } from "@/shared/api";
import { amountProblem, BOUND_TEXTS, fromCents, lineTotalCents, MAX_AMOUNT_CENTS, quantityProblem, shopTodayPlusDays, toCents } from "@/shared/format";
import type { AssetConfig, CompanySettings, Customer, CustomerAsset, Product } from "@/shared/records";
import { QUOTE_EDITOR_TEXTS } from "./editor-texts";
import { ItemKind, itemKindOf, quoteValidUntil, type Quote, type QuoteInput, type QuoteItem } from "./records";

const DEFAULT_QUOTE_VALIDITY_DAYS = 10;
export const DETAILS_MAX_LENGTH = 255;

export interface EditorLine {
  uid: string;
  productId?: string;
  description: string;
  details: string;
  quantity: number;
  unitPrice: number;
  kind: ItemKind;
}

export interface CatalogueHit {
  key: string;
  productId: string;
  name: string;
  kind: ItemKind;
  price: number;
  // Null for a service.
  stock: number | null;
}

// Everything the form holds; the draft kept for recovery is this same shape.
export interface QuoteForm {
  lines: EditorLine[];
  customer: Customer | null;
  asset: CustomerAsset | null;
  discount: number;
  sellerUserId: string | null;
  validUntil: string;
  deliveryTime: string;
  paymentTerms: string;
  notes: string;
  extraValues: Record<string, string>;
}

export type QuoteDraft = QuoteForm;

let lineCounter = 0;
function nextLineUid(): string {
  lineCounter += 1;
  return "l" + lineCounter;
}

function editorLineOf(item: QuoteItem): EditorLine {
  return {
    uid: nextLineUid(),
    ...(item.productId === null ? {} : { productId: item.productId }),
    description: item.productName,
    details: item.details ?? "",
    quantity: item.quantity,
    unitPrice: item.unitPrice,
    kind: itemKindOf(item),
  };
}

export function catalogueHitOf(product: Product): CatalogueHit {
  const service = product.type === "service";
  return {
    key: product.id,
    productId: product.id,
    name: product.name,
    kind: service ? ItemKind.SERVICE : ItemKind.PART,
    price: product.price,
    stock: service ? null : (product.stock ?? 0),
  };
}

function quoteValidityDays(company: CompanySettings | null): number {
  const days = company?.quoteValidityDays;
  return typeof days === "number" && days > 0 ? days : DEFAULT_QUOTE_VALIDITY_DAYS;
}

export function initialQuoteForm(company: CompanySettings | null, initial?: Quote): QuoteForm {
  if (!initial) {
    return {
      lines: [],
      customer: null,
      asset: null,
      discount: 0,
      sellerUserId: null,
      validUntil: shopTodayPlusDays(quoteValidityDays(company)),
      deliveryTime: "",
      paymentTerms: "",
      notes: "",
      extraValues: {},
    };
  }
  return {
    lines: [...initial.items].sort((a, b) => a.position - b.position).map(editorLineOf),
    customer: initial.customer,
    asset: initial.asset,
    discount: initial.discount,
    sellerUserId: initial.sellerUserId,
    validUntil: quoteValidUntil(initial),
    deliveryTime: initial.deliveryTime,
    paymentTerms: initial.paymentTerms,
    notes: initial.notes,
    extraValues: Object.fromEntries(initial.extraFields.map((field) => [field.key, field.value])),
  };
}

// Every field takes the draft's value; a draft without validity keeps the form's.
// The draft's lines get fresh keys: the ones it was saved with came from another page's counter.
export function recoveredQuoteForm(current: QuoteForm, draft: QuoteDraft): QuoteForm {
  const lines = (draft.lines ?? []).map((line) => ({ ...line, uid: nextLineUid() }));
  return { ...current, ...draft, lines, validUntil: draft.validUntil || current.validUntil };
}

export interface QuoteTotals {
  subtotal: number;
  total: number;
  labour: number;
  parts: number;
  // Why the quote cannot be saved as typed (a number past its bound), or null.
  problem: string | null;
}

// A line past the largest amount counts as 0 in the sums and blocks the save: a typed price of
// 99.999.999.999,99 × 100000 is refused, never rounded past what centavos can hold.
const lineCents = (line: Pick<EditorLine, "quantity" | "unitPrice">) => lineTotalCents(line.quantity, line.unitPrice);

/** The line's total, or null when it passes the largest amount. */
export function lineTotal(line: Pick<EditorLine, "quantity" | "unitPrice">): number | null {
  const cents = lineCents(line);
  return cents === null ? null : fromCents(cents);
}

function boundsProblem(lines: readonly EditorLine[], discount: number, subtotalCents: number): string | null {
  for (const line of lines) {
    const problem = quantityProblem(line.quantity, { integer: false }) ?? (line.quantity > 0 ? null : BOUND_TEXTS.quantityNotANumber) ?? amountProblem(line.unitPrice);
    if (problem) return problem;
    if (lineCents(line) === null) return BOUND_TEXTS.lineTotalTooLarge;
  }
  if (subtotalCents > MAX_AMOUNT_CENTS) return BOUND_TEXTS.totalTooLarge;
  return amountProblem(discount);
}

export function quoteTotals(lines: readonly EditorLine[], discount: number): QuoteTotals {
  const sum = (subset: readonly EditorLine[]) => subset.reduce((total, line) => total + (lineCents(line) ?? 0), 0);
  const subtotalCents = sum(lines);
  const labourCents = sum(lines.filter((line) => line.kind === ItemKind.SERVICE));
  const problem = boundsProblem(lines, discount, subtotalCents);
  const discountCents = Number.isFinite(discount) && amountProblem(discount) === null ? toCents(discount) : 0;
  return {
    subtotal: fromCents(subtotalCents),
    total: fromCents(Math.max(0, subtotalCents - discountCents)),
    labour: fromCents(labourCents),
    parts: fromCents(subtotalCents - labourCents),
    problem,
  };
}

export interface DiscountLimitCheck {
  isAdminOrManager: boolean;
  limit: { name: string; maxDiscountPercent: number } | null;
  subtotal: number;
  discount: number;
}

// Admins and managers authorise any discount; the others stay within the seller's limit.
export function discountOverLimit({ isAdminOrManager, limit, subtotal, discount }: DiscountLimitCheck): boolean {
  return !isAdminOrManager && limit !== null && exceedsDiscountLimit(subtotal, discount, limit.maxDiscountPercent);
}

// Picking an asset fills the extra fields that its configuration maps to, and only those.
export function extraValuesFromAsset(
  current: Record<string, string>,
  asset: CustomerAsset,
  config: AssetConfig,
  extraFields: readonly { key: string }[],
): Record<string, string> {
  const keys = new Set(extraFields.map((field) => field.key));
  const next = { ...current };
  const fill = (key: string, value: string | null | undefined) => {
    if (keys.has(key)) next[key] = value ?? "";
  };
  fill(config.identifierKey, asset.identifier);
  fill(config.descriptionKey, asset.description);
  for (const field of config.fields) fill(field.key, asset.attributes[field.key]);
  return next;
}

export function quoteInputOf(form: QuoteForm, company: CompanySettings | null, currentUserId: string): QuoteInput {
  return {
    items: form.lines.map((line) => {
      const details = line.kind === ItemKind.SERVICE ? line.details.trim() : "";
      return {
        ...(line.productId === undefined ? {} : { productId: line.productId }),
        description: line.description,
        ...(details === "" ? {} : { details }),
        quantity: line.quantity,
        unitPrice: line.unitPrice,
        kind: line.kind,
      };
    }),
    customerId: form.customer?.id ?? null,
    assetId: form.asset?.id ?? null,
    discount: form.discount,
    sellerUserId: form.sellerUserId ?? currentUserId,
    validUntil: form.validUntil,
    deliveryTime: form.deliveryTime.trim(),
    paymentTerms: form.paymentTerms.trim(),
    notes: form.notes.trim(),
    extraFields: (company?.quoteExtraFields ?? []).map(({ key, label }) => ({ key, label, value: form.extraValues[key] ?? "" })),
  };
}

// A new line from the chosen hit: quantity 1 when none was typed, price 0 when none was typed. A
// quantity or price the field refused (NaN) adds nothing: the field already says why.
export function lineFromHit(hit: CatalogueHit, quantity: number, unitPrice: number): EditorLine | null {
  if (hit.name.trim() === "" || Number.isNaN(quantity) || Number.isNaN(unitPrice)) return null;
  // What the add row's fields refuse (past the bound, a decimal too many) stays there with its reason, out of the lines.
  if (quantityProblem(quantity, { integer: false }) !== null || amountProblem(unitPrice) !== null) return null;
  return {
    uid: nextLineUid(),
    productId: hit.productId,
    description: hit.name,
    details: "",
    quantity: quantity > 0 ? quantity : 1,
    unitPrice,
    kind: hit.kind,
  };
}

// A 409 names the clash (an identifier already taken); anything else gets the editor's own words.
export function quoteAssetSaveError(failure: unknown, config: AssetConfig): string {
  if (failure instanceof ApiError && failure.status === 409) return failure.message;
  return QUOTE_EDITOR_TEXTS.assetSaveFailed(config.nounSingular);
}
