// A new sale as read from its body, and the shape of the checks it passes before it is recorded.
// The counter's rules and the sale's own checks both name it, so it sits apart from either.

import type { CashSessionRecord } from "../cash-register/records.js";
import type { CatalogueState } from "../catalogue/records.js";
import type { Customer, Product, StubUser } from "../records.js";
import type { RequestOf } from "../request.js";
import type { SalePaymentRecord } from "./records.js";

/** What a new sale's checks read of the state; the sale is made from the same slice. */
export type SaleCheckState = { users: StubUser[]; products: Product[]; customers: Customer[]; catalogue: CatalogueState; cashSessions: CashSessionRecord[] };

export interface CreateSaleInput {
  items: { product: Product; quantity: number; unitPrice: number; itemId: string | null }[];
  customerId: string | null;
  payments: SalePaymentRecord[];
  discount: number;
  emitNFCe: boolean;
  sellerUserId: string | null;
  subtotal: number;
  total: number;
}

export type SaleCheck = (ctx: RequestOf<SaleCheckState>, input: CreateSaleInput) => void;
