// Quote records as the back-end exchanges them. Money is in reais on the wire; the pages turn
// it into centavos with the shared money helpers before any arithmetic.
import { ItemKind, ITEM_KIND_LABELS, itemKindOf, type Customer, type CustomerAddress, type CustomerAsset } from "@/shared/records";

export { ItemKind, ITEM_KIND_LABELS, itemKindOf };

export const QuoteStatus = {
  DRAFT: "draft",
  SENT: "sent",
  APPROVED: "approved",
  REJECTED: "rejected",
  EXPIRED: "expired",
  CONVERTED: "converted",
} as const;
export type QuoteStatus = (typeof QuoteStatus)[keyof typeof QuoteStatus];

// The badge of StatusBadge and the list's filter chip say the same word.
export const QUOTE_STATUS_LABELS: Record<QuoteStatus, string> = {
  draft: "Rascunho",
  sent: "Enviado",
  approved: "Aprovado",
  rejected: "Rejeitado",
  expired: "Expirado",
  converted: "Convertido",
};

export const QUOTE_STATUSES: readonly QuoteStatus[] = Object.values(QuoteStatus);

export interface QuoteItem {
  id: string;
  productId: string | null;
  productName: string;
  // Only service lines carry it; at most 255 characters.
  details: string | null;
  quantity: number;
  // 0 means the price is still to be agreed.
  unitPrice: number;
  kind: ItemKind;
  position: number;
}

interface QuoteExtraField {
  key: string;
  label: string;
  value: string;
}

export interface Quote {
  id: string;
  number: number;
  status: QuoteStatus;
  customer: Customer | null;
  asset: CustomerAsset | null;
  items: QuoteItem[];
  subtotal: number;
  discount: number;
  total: number;
  // YYYY-MM-DD; read it through quoteValidUntil, which cuts a longer ISO text.
  validUntil: string;
  deliveryTime: string;
  paymentTerms: string;
  notes: string;
  extraFields: QuoteExtraField[];
  sellerUserId: string | null;
  operator: string;
  createdAt: string;
  publicToken: string;
  // Null on a quote converted into a service order.
  convertedSaleId: string | null;
}

interface QuoteInputItem {
  productId?: string;
  description: string;
  // Omitted when empty, and always on part lines.
  details?: string;
  quantity: number;
  unitPrice: number;
  kind: ItemKind;
}

export interface QuoteInput {
  items: QuoteInputItem[];
  customerId: string | null;
  assetId: string | null;
  discount: number;
  sellerUserId: string;
  validUntil: string;
  deliveryTime: string;
  paymentTerms: string;
  notes: string;
  extraFields: QuoteExtraField[];
}

interface QuoteShortfall {
  productId: string;
  productName: string;
  missing: number;
  lastKnownCost: number | null;
}

export interface ConversionPreview {
  canEmitNFCe: boolean;
  hasServices: boolean;
  shortfalls: QuoteShortfall[];
}

export type QuotePaymentMethod = "pix" | "cartao" | "dinheiro";

export interface ConvertQuoteRequest {
  // One payment of the whole total.
  payments: [{ method: QuotePaymentMethod; amount: number }];
  emitNFCe: boolean;
  stockPurchases: { productId: string; quantity: number; unitCost: number | null; supplier: string | null }[];
}

export interface PublicQuoteCompany {
  name: string;
  tradeName: string;
  logoUrl: string | null;
  phone: string;
  whatsapp: string;
  email: string;
  cnpj: string;
  address: CustomerAddress;
  primaryColor: string | null;
}

export interface PublicQuote {
  quote: Quote;
  company: PublicQuoteCompany;
  customer: Customer | null;
}

export interface QuoteListFilters {
  status?: QuoteStatus;
  page?: number;
  perPage?: number;
}

export interface QuoteList {
  data: Quote[];
  total: number;
}

// The validity as a date, whatever length of ISO text the server sent.
export function quoteValidUntil(quote: Pick<Quote, "validUntil">): string {
  return quote.validUntil.slice(0, 10);
}
