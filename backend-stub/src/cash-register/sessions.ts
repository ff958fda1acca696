// Which cash-register session a user works in. Sales, quotes and service orders ask it before they
// sell, so it lives beside the session records rather than in the cash-register routes.

import { HttpError } from "../errors.js";
import type { StubStore, StubUser } from "../records.js";
import type { CashSessionRecord } from "./records.js";

export const CASH_REQUIRED_MESSAGE = "Esta loja só vende com o caixa aberto. Abra o caixa para vender.";

/** The part of the state that holds the sessions. */
export interface CashSessionsSlice {
  cashSessions: CashSessionRecord[];
}

// The company settings say it; the store's own switches stand in where a test sets them directly.
export const requiresOpen = (store: StubStore) => store.company?.requireOpenCashRegister === true || store.requireOpenCashRegister === true;
export const perUser = (store: StubStore) => store.company?.cashRegisterPerUser === true || store.cashRegisterPerUser === true;

export function storeSessions(state: CashSessionsSlice, storeId: string): CashSessionRecord[] {
  return state.cashSessions.filter((session) => session.storeId === storeId);
}

export function visibleSessions(state: CashSessionsSlice, store: StubStore, user: StubUser): CashSessionRecord[] {
  const all = storeSessions(state, store.id);
  return perUser(store) ? all.filter((session) => session.openedByUserId === user.id) : all;
}

/** The session the user sells into: their own open one first, then the most recently opened. */
export function currentSession(state: CashSessionsSlice, store: StubStore, user: StubUser): CashSessionRecord | null {
  const open = visibleSessions(state, store, user)
    .filter((session) => session.status === "open")
    .sort((a, b) => (a.openedByUserId === user.id ? 0 : 1) - (b.openedByUserId === user.id ? 0 : 1) || b.openedAt.localeCompare(a.openedAt));
  return open[0] ?? null;
}

/** For the sales resource: the open session a new sale belongs to; 422 while a required one is closed. */
export function sessionForNewSale(state: CashSessionsSlice, store: StubStore, user: StubUser): CashSessionRecord | null {
  const session = currentSession(state, store, user);
  if (!session && requiresOpen(store)) throw new HttpError(422, CASH_REQUIRED_MESSAGE);
  return session;
}
