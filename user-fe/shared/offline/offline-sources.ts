// The catalogue and register the counter uses once this computer holds a complete copy.

import type { SessionUser } from "@/shared/api";
import type { OfflineDb } from "./db";
import { localCurrentCashRegister } from "./cash-sessions";
import { listLocalSellers, listLocalUnits, searchLocalCustomers, searchLocalProducts, searchLocalUnits } from "./offline-queries";
import { OutboxType, type OutboxRecord, type OutboxSummaryLabel } from "./outbox-record";
import type { CatalogSource, RegisterSource, RegisterWriteResult } from "./sources";
import { uuidV7 } from "./uuid";

export const NO_SESSION_MESSAGE = "Sem sessão";

export function createOfflineCatalogSource(db: OfflineDb): CatalogSource {
  return {
    local: true,
    products: (search, barcode) => searchLocalProducts(db, search, barcode),
    availableUnits: (productId, pageSize) => listLocalUnits(db, productId, pageSize),
    searchUnits: (productId, text) => searchLocalUnits(db, productId, text),
    searchCustomers: (text) => searchLocalCustomers(db, text),
    sellers: () => listLocalSellers(db),
  };
}

export type RecordCommand = (type: string, payload: Record<string, unknown>, summary: OutboxSummaryLabel) => Promise<OutboxRecord>;

export interface OfflineRegisterDeps {
  db: OfflineDb;
  // The signed-in user with a store, or null.
  user: () => SessionUser | null;
  recordCommand: RecordCommand;
}

const answer = (id: string, record: OutboxRecord): RegisterWriteResult => ({
  id,
  number: typeof record.result?.number === "number" ? record.result.number : null,
  queued: record.state === "pending",
});

export function createOfflineRegisterSource({ db, user, recordCommand }: OfflineRegisterDeps): RegisterSource {
  const signedIn = () => {
    const current = user();
    if (!current || !current.storeId) throw new Error(NO_SESSION_MESSAGE);
    return current;
  };
  return {
    local: true,
    async current() {
      return localCurrentCashRegister(db, signedIn());
    },
    async open(request) {
      signedIn();
      const id = uuidV7();
      const payload = { id, openingChange: request.openingChange, shift: request.shift ?? null, notes: request.notes ?? null };
      return answer(id, await recordCommand(OutboxType.CASH_SESSION_OPEN, payload, { label: "Abertura", total: request.openingChange }));
    },
    async movement(sessionId, request) {
      signedIn();
      const payload = { id: uuidV7(), sessionId, kind: request.kind, amount: request.amount, note: request.note ?? null };
      const label = request.kind === "sangria" ? "Sangria" : "Suprimento";
      return answer(sessionId, await recordCommand(OutboxType.CASH_MOVEMENT_CREATE, payload, { label, total: request.amount }));
    },
    async close(sessionId, request) {
      signedIn();
      const payload = { sessionId, counts: request.counts, closingChange: request.closingChange ?? null, notes: request.notes ?? null };
      return answer(sessionId, await recordCommand(OutboxType.CASH_SESSION_CLOSE, payload, { label: "Fechamento", total: null }));
    },
  };
}
