// The quote's status machine as the interface offers it. The back-end performs each transition
// and refuses what its rules forbid; these tables only decide which actions a page shows.
// "expired" is set by the back-end alone, and "converted" is final.
import { QuoteStatus } from "./records";

export type QuoteAction = "edit" | "send" | "approve" | "reject" | "reopen" | "convertToSale" | "openServiceOrder" | "duplicate";

interface Transition {
  from: readonly QuoteStatus[];
  // Null: the action makes a new quote (a draft) and leaves this one as it is.
  to: QuoteStatus | null;
}

const ALL = Object.values(QuoteStatus);

const QUOTE_TRANSITIONS: Record<QuoteAction, Transition> = {
  edit: { from: [QuoteStatus.DRAFT], to: QuoteStatus.DRAFT },
  send: { from: [QuoteStatus.DRAFT], to: QuoteStatus.SENT },
  approve: { from: [QuoteStatus.SENT], to: QuoteStatus.APPROVED },
  reject: { from: [QuoteStatus.SENT], to: QuoteStatus.REJECTED },
  reopen: { from: [QuoteStatus.SENT, QuoteStatus.APPROVED, QuoteStatus.REJECTED, QuoteStatus.EXPIRED], to: QuoteStatus.DRAFT },
  convertToSale: { from: [QuoteStatus.APPROVED], to: QuoteStatus.CONVERTED },
  openServiceOrder: { from: [QuoteStatus.APPROVED], to: QuoteStatus.CONVERTED },
  duplicate: { from: ALL, to: null },
};

function canApplyQuoteAction(status: QuoteStatus, action: QuoteAction): boolean {
  return QUOTE_TRANSITIONS[action].from.includes(status);
}

// The status the quote lands in, or null when the action is not offered from this status
// (or makes a new quote instead).
export function quoteStatusAfter(status: QuoteStatus, action: QuoteAction): QuoteStatus | null {
  return canApplyQuoteAction(status, action) ? QUOTE_TRANSITIONS[action].to : null;
}

export function quoteActionsFrom(status: QuoteStatus): QuoteAction[] {
  return (Object.keys(QUOTE_TRANSITIONS) as QuoteAction[]).filter((action) => canApplyQuoteAction(status, action));
}
