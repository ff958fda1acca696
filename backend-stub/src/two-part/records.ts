// Two-part calculations: a Bling order or proposal split into the part that goes on the NF and
// the balance, each charged by the firm that receives it. Amounts are whole centavos.

export type TwoPartSource = "pedido" | "proposta" | "nota";
type TwoPartPartStatus = "a_cobrar" | "cobrada" | "paga";
type TwoPartMethod = "pix" | "boleto";

interface StubTwoPartNote {
  id: string;
  text: string;
  authorName: string;
  createdAt: string;
}

export interface StubTwoPartCalculation {
  id: string;
  storeId: string;
  source: TwoPartSource;
  sourceNumber: string;
  customer: { name: string; document: string | null };
  sellerName: string | null;
  factorPercent: number | null;
  invoiceNumber: string | null;
  createdByName: string;
  createdAt: string;
  orderTotalCents: number;
  nfPartCents: number;
  nfStatus: TwoPartPartStatus;
  nfMethod: TwoPartMethod | null;
  ipiCents: number | null;
  /** What of the sale's balance other calculations and the reconciliation had charged when this one was made; `balanceCents` is net of it. */
  balanceChargedBeforeCents: number;
  balanceCents: number;
  balanceStatus: TwoPartPartStatus;
  balanceMethod: TwoPartMethod | null;
  balanceFiscalDocument: string | null;
  /** The NF's duplicatas, when the values came from an authorised NF. */
  nfDueDates: { dueDate: string; amountCents: number }[] | undefined;
  notes: StubTwoPartNote[];
}

/** A Pix charge's copy-and-paste codes, one per installment, read by the public page. */
interface StubPixShare {
  token: string;
  storeId: string;
  titleId: string;
  items: { installmentId: string; number: number; amountCents: number; dueDate: string; code: string }[];
}

export interface TwoPartState {
  calculations: StubTwoPartCalculation[];
  pixShares: StubPixShare[];
}
