import type { CustomerAddress } from "@/shared/format";
import type { ItemKind } from "@/shared/records";

// What the printed document reads of a quote. A service order prints through the same document,
// so these are the fields both records share rather than the whole quote.
export interface QuoteDocumentLine {
  productName: string;
  details?: string | null;
  quantity: number;
  unitPrice: number;
  // A line without kind counts as a service.
  kind?: ItemKind | null;
  position: number;
}

export interface QuoteDocumentExtraField {
  key: string;
  label: string;
  value: string;
}

export interface QuoteDocumentQuote {
  number: number;
  createdAt: string;
  validUntil?: string | null;
  items: QuoteDocumentLine[];
  subtotal: number;
  discount: number;
  total: number;
  deliveryTime?: string | null;
  paymentTerms?: string | null;
  notes?: string | null;
  extraFields?: QuoteDocumentExtraField[] | null;
}

// The company settings or the public answer's company: both carry these fields.
export interface QuoteDocumentCompany {
  logoUrl?: string | null;
  tradeName?: string | null;
  name?: string | null;
  phone?: string | null;
  whatsapp?: string | null;
  instagram?: string | null;
  email?: string | null;
  address?: CustomerAddress | null;
  cnpj?: string | null;
  ie?: string | null;
  ccm?: string | null;
}

export interface QuoteDocumentCustomer {
  name: string;
  phone?: string | null;
  address?: CustomerAddress | null;
}
