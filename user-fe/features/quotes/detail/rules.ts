import { readTypedAmount } from "@/shared/format";
import type { ConversionPreview, ConvertQuoteRequest, Quote, QuotePaymentMethod, QuoteStatus } from "../records";
import { NEXT_STEP_TEXTS, QUOTE_STEPS } from "./texts";

// What the summary card offers for a quote, by its status and the store's features.
export interface SummaryActions {
  send: boolean;
  approveOrReject: boolean;
  reopen: boolean;
  openServiceOrder: boolean;
  // "primary" alone, "secondary" beside the service order, or not offered.
  convertToSale: "primary" | "secondary" | null;
  looseItemNote: boolean;
}

// A line without catalogue product cannot become a sale: the sale takes stock by product.
const hasLooseLine = (quote: Pick<Quote, "items">) => quote.items.some((line) => line.productId === null);

// A sale is paid in full: a quote whose prices are all still to be agreed (total 0) has nothing
// to pay, and the server refuses to sell it, so the conversion is not offered until it is priced.
const hasSomethingToPay = (quote: Pick<Quote, "total">) => quote.total > 0;

export function summaryActions(quote: Pick<Quote, "status" | "items" | "total">, serviceOrdersOn: boolean): SummaryActions {
  const approved = quote.status === "approved";
  const loose = hasLooseLine(quote);
  return {
    send: quote.status === "draft",
    approveOrReject: quote.status === "sent",
    reopen: quote.status !== "draft" && quote.status !== "converted",
    openServiceOrder: approved && serviceOrdersOn,
    convertToSale: approved && !loose && hasSomethingToPay(quote) ? (serviceOrdersOn ? "secondary" : "primary") : null,
    looseItemNote: approved && loose && !serviceOrdersOn,
  };
}

export interface HeaderActions {
  edit: boolean;
  // Viewing as the customer, WhatsApp and the link: only once the quote left the draft.
  share: boolean;
}

export const headerActions = (status: QuoteStatus): HeaderActions => ({ edit: status === "draft", share: status !== "draft" });

export const convertedIntoServiceOrder = (quote: Pick<Quote, "status" | "convertedSaleId">) =>
  quote.status === "converted" && quote.convertedSaleId === null;

export interface ProgressStep {
  label: string;
  state: "done" | "current" | "todo";
}

const STEP_ORDER: QuoteStatus[] = ["draft", "sent", "approved", "converted"];

// Rejected and expired quotes show a box instead of the steps.
export function quoteProgress(quote: Pick<Quote, "status" | "convertedSaleId">): { steps: ProgressStep[]; nextStep: string } | null {
  if (quote.status === "rejected" || quote.status === "expired") return null;
  const intoOrder = convertedIntoServiceOrder(quote);
  const labels = [QUOTE_STEPS.draft, QUOTE_STEPS.sent, QUOTE_STEPS.approved, intoOrder ? QUOTE_STEPS.convertedToServiceOrder : QUOTE_STEPS.convertedToSale];
  const current = STEP_ORDER.indexOf(quote.status);
  const steps = labels.map((label, index): ProgressStep => ({
    label,
    state: index < current ? "done" : index === current ? "current" : "todo",
  }));
  const nextStep =
    quote.status === "converted"
      ? intoOrder
        ? NEXT_STEP_TEXTS.convertedToServiceOrder
        : NEXT_STEP_TEXTS.convertedToSale
      : NEXT_STEP_TEXTS[quote.status];
  return { steps, nextStep };
}

// The prefilled cost is read back by the one reader of typed amounts: written with the decimal
// comma, 12.5 comes back as 12.5 and 3.456 as 3.456 (with a point, "3.456" reads as 3456).
function costTextOf(lastKnownCost: number | null): string {
  return lastKnownCost === null || lastKnownCost === 0 ? "" : String(lastKnownCost).replace(".", ",");
}

// A user who may not see costs is shown none, even when a server answers one.
export function prefilledCostTexts(preview: ConversionPreview, showsCost: boolean): Record<string, string> {
  return Object.fromEntries(preview.shortfalls.map((shortfall) => [shortfall.productId, showsCost ? costTextOf(shortfall.lastKnownCost) : ""]));
}

export interface ConversionInput {
  total: number;
  method: QuotePaymentMethod;
  canEmitNfce: boolean;
  preview: ConversionPreview | null;
  costTexts: Record<string, string>;
  supplierText: string;
  // Without view_cost no cost is asked, and none is sent.
  showsCost: boolean;
}

/** A cost keeps the decimals it was typed with; blank is a cost not given. */
export const CONVERSION_COST_RULES = { decimals: Number.POSITIVE_INFINITY } as const;

const typedCost = (costTexts: Record<string, string>, productId: string) => readTypedAmount(costTexts[productId] ?? "", CONVERSION_COST_RULES);

/**
 * Why a typed unit cost cannot be sent, or null: it must be a number ("1,2,3" is none, never 1,2),
 * not negative and within the largest amount, as its field says.
 */
export function conversionCostProblem({ preview, costTexts, showsCost }: Pick<ConversionInput, "preview" | "costTexts" | "showsCost">): string | null {
  if (!showsCost) return null;
  for (const shortfall of preview?.shortfalls ?? []) {
    const typed = typedCost(costTexts, shortfall.productId);
    if (typed.kind === "refused") return typed.problem;
  }
  return null;
}

/** Sent once `conversionCostProblem` has nothing to say: a cost left blank goes as null. */
export function conversionRequest({ total, method, canEmitNfce, preview, costTexts, supplierText, showsCost }: ConversionInput): ConvertQuoteRequest {
  const supplier = supplierText.trim() === "" ? null : supplierText.trim();
  return {
    payments: [{ method, amount: total }],
    emitNFCe: canEmitNfce && (preview?.canEmitNFCe ?? false),
    stockPurchases: (preview?.shortfalls ?? []).map((shortfall) => {
      const typed = showsCost ? typedCost(costTexts, shortfall.productId) : null;
      return { productId: shortfall.productId, quantity: shortfall.missing, unitCost: typed?.kind === "number" ? typed.value : null, supplier };
    }),
  };
}

export const QUOTE_PAYMENT_METHODS: readonly QuotePaymentMethod[] = ["pix", "cartao", "dinheiro"];

export const newConversionKey = (quoteId: string) =>
  `convert-${quoteId}-${Date.now()}-${Math.random().toString(36).slice(2, 10)}`;
