// Cash-register session records as the server exchanges them. Types only: the counter's strip
// and dialogs, the offline rebuild of the register and the /caixa pages all read these shapes.

import type { PaymentMethod } from "./payment-method";

export const CashSessionStatus = {
  OPEN: "open",
  CLOSED: "closed",
} as const;
export type CashSessionStatus = (typeof CashSessionStatus)[keyof typeof CashSessionStatus];

export const CashMovementKind = {
  SANGRIA: "sangria",
  SUPRIMENTO: "suprimento",
} as const;
export type CashMovementKind = (typeof CashMovementKind)[keyof typeof CashMovementKind];

export const CASH_MOVEMENT_LABELS: Record<CashMovementKind, string> = {
  sangria: "Sangria",
  suprimento: "Suprimento",
};

export interface CashSession {
  id: string;
  // The session's day, year-month-day.
  date: string;
  // Per store; null for a session opened offline until the server numbers it.
  number: number | null;
  shift: string | null;
  status: CashSessionStatus;
  openedAt: string;
  openedByUserId: string;
  openingChange: number;
  closingChange: number | null;
  closedAt: string | null;
}

/** @public The stand-in's contract test reads this record by name. */
export interface CurrentCashSession {
  id: string;
  date: string;
  number: number | null;
  shift: string | null;
  status: CashSessionStatus;
  openedAt: string;
  openedByUserId: string;
  openedByName: string | null;
  openingChange: number;
}

export interface CurrentCashRegister {
  // The store sells only while a session is open.
  requireOpenCashRegister: boolean;
  // Each user keeps an own session instead of sharing the store's.
  cashRegisterPerUser: boolean;
  session: CurrentCashSession | null;
  // The last closed session's closing change, else its opening change; null before the first closing.
  suggestedOpeningChange: number | null;
}

export interface CashSessionListItem extends CashSession {
  openedByName: string | null;
  // Null while open.
  difference: number | null;
}

export interface CashSessionList {
  data: CashSessionListItem[];
  total: number;
}

export interface CashCountLine {
  method: PaymentMethod | string;
  sales: number;
  expected: number;
  // Null until closed.
  counted: number | null;
  difference: number | null;
}

/** @public The stand-in's contract test reads this record by name. */
export interface CashMovementRecord {
  id: string;
  createdAt: string;
  kind: CashMovementKind;
  amount: number;
  note: string | null;
  userName: string | null;
}

/** @public The stand-in's contract test reads this record by name. */
export interface CashDiscountRecord {
  date: string;
  saleId: string;
  nfceNumber: number | null;
  operator: string;
  subtotal: number;
  discount: number;
}

export interface CashSessionReport {
  session: CashSession & {
    openedByName: string | null;
    closedByName: string | null;
    previousClosingChange: number | null;
    notes: string | null;
  };
  lines: CashCountLine[];
  movements: CashMovementRecord[];
  discounts: CashDiscountRecord[];
  totals: {
    salesCount: number;
    sales: number;
    suprimentos: number;
    sangrias: number;
    discounts: number;
    difference: number | null;
  };
}

export interface CashOpenRequest {
  openingChange: number;
  // Left out when blank.
  shift?: string;
  notes?: string;
}

export interface CashMovementRequest {
  kind: CashMovementKind;
  // Above 0.
  amount: number;
  // At most 255 characters; required for a sangria, left out when blank otherwise.
  note?: string;
  idempotencyKey: string;
}

interface CashCount {
  method: PaymentMethod | string;
  countedAmount: number;
}

export interface CashCloseRequest {
  // Only the methods counted above 0.
  counts: CashCount[];
  closingChange: number;
  // At most 1000 characters.
  notes?: string;
}

// What the server answers to an opening, a movement and a closing.
export interface CashWriteAnswer {
  id: string;
  number: number | null;
}
