// What the stand-in knows of each store's Bling account: the application registered for the
// connection, the connection itself, and the sellers, orders, proposals and NFs read through it.
// Amounts are whole centavos; quantities are whole units.

export type BlingUnit = "matriz" | "filial";
type BlingInvoiceStatus = "authorized" | "cancelled" | "rejected" | "denied" | "pending";
type BlingApp = "store" | "tresko";

export interface BlingConnection {
  storeId: string;
  /** The store's own application; never answered back. */
  clientId: string | null;
  clientSecret: string | null;
  connected: boolean;
  connectedAt: string | null;
  connectedBy: string | null;
  connectionApp: BlingApp | null;
}

export interface ErpLine {
  code: string;
  quantity: number;
  unitPriceCents: number;
}

/** An order or a commercial proposal of the store's Bling. */
export interface ErpSale {
  storeId: string;
  kind: "pedido" | "proposta";
  number: string;
  date: string;
  customer: { name: string; document: string | null };
  sellerId: number | null;
  situation: string | null;
  lines: ErpLine[];
  /** Freight and other expenses: they go whole on the NF. */
  freightCents: number;
}

export interface ErpInvoice {
  storeId: string;
  blingInvoiceId: string;
  number: string;
  series: string | null;
  unit: BlingUnit;
  issuer: string;
  issueDate: string | null;
  /** The order it invoices. */
  orderNumber: string;
  status: BlingInvoiceStatus;
  lines: ErpLine[];
  ipiCents: number;
  freightCents: number;
  duplicatas: { dueDate: string; amountCents: number }[];
}

/** A balance charged after reconciling an order with its NFs. */
export interface StubComplementaryCharge {
  id: string;
  storeId: string;
  orderNumber: string;
  customerName: string | null;
  fiscalDocument: string;
  amountCents: number;
  confirmedAt: string;
  status: "ativa" | "cancelada";
  titleId: string | null;
}

export interface ErpState {
  connections: BlingConnection[];
  /** Whether the maker's shared Bling application is offered to stores without their own. */
  sharedAppAvailable: boolean;
  /** Where Bling's authorisation page lives; tests may script another address. */
  authorizeUrl: string;
  sellers: { storeId: string; id: number; name: string }[];
  sales: ErpSale[];
  invoices: ErpInvoice[];
  complementaryCharges: StubComplementaryCharge[];
}

export const productsCents = (lines: readonly ErpLine[]) => lines.reduce((sum, line) => sum + line.quantity * line.unitPriceCents, 0);

export const invoiceTotalCents = (invoice: ErpInvoice) => productsCents(invoice.lines) + invoice.ipiCents + invoice.freightCents;
