// Which cash-register session a user works in. Sales, quotes and service orders ask it before they
// sell, so it lives beside the session records rather than in the cash-register routes.

import { HttpError } from "../errors.js";
import type { StubStore, StubUser } from "../records.js";
import type { CashSessionRecord } from "./records.js";
import { shopDay } from "../shop-day.js";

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

/** Whether a register is already open for the user: one of the store's, or their own when each user keeps one. */
export function registerOpenFor(state: CashSessionsSlice, store: StubStore, user: StubUser): boolean {
  const open = storeSessions(state, store.id).filter((session) => session.status === "open");
  return (perUser(store) ? open.filter((session) => session.openedByUserId === user.id) : open).length > 0;
}

export interface SessionOpening {
  id: string;
  /** The instant it opened: its day is the shop's day of it. */
  openedAt: string;
  openingChange: number;
  shift: string | null;
  notes: string | null;
}

/** Opens a session, online or pushed from a counter offline: numbered after the store's highest. */
export function openCashSession(state: CashSessionsSlice, store: StubStore, user: StubUser, opening: SessionOpening): CashSessionRecord {
  const number = storeSessions(state, store.id).reduce((highest, session) => Math.max(highest, session.number), 0) + 1;
  const session: CashSessionRecord = {
    ...opening,
    storeId: store.id,
    number,
    date: shopDay(opening.openedAt),
    status: "open",
    openedByUserId: user.id,
    closingChange: null,
    closedAt: null,
    closedByUserId: null,
    counts: null,
  };
  state.cashSessions.push(session);
  return session;
}
