// Cash-register sessions and movements as the stand-in keeps them. The seeds start with none:
// the first opening of a fresh stub is the store's first session.

export interface CashCount {
  method: string;
  countedAmount: number;
}

export interface CashSessionRecord {
  id: string;
  storeId: string;
  number: number;
  /** The session's day in the shop's time zone, year-month-day. */
  date: string;
  shift: string | null;
  status: "open" | "closed";
  openedAt: string;
  openedByUserId: string;
  openingChange: number;
  closingChange: number | null;
  closedAt: string | null;
  closedByUserId: string | null;
  notes: string | null;
  /** Null while open. */
  counts: CashCount[] | null;
}

export interface CashMovementRecord {
  id: string;
  sessionId: string;
  createdAt: string;
  kind: "sangria" | "suprimento";
  amount: number;
  note: string | null;
  userId: string;
}
