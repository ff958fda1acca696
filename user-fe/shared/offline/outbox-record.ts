// One command recorded on this computer, and the types of command the server understands.

import { ownEntry } from "@/shared/format";
import type { OutboxState, OutboxSummaryLabel } from "./types";

export type { OutboxSummaryLabel };

export const OutboxType = {
  SALE_CREATE: "sale.create",
  CUSTOMER_CREATE: "customer.create",
  CASH_SESSION_OPEN: "cashSession.open",
  CASH_MOVEMENT_CREATE: "cashMovement.create",
  CASH_SESSION_CLOSE: "cashSession.close",
  INVENTORY_MOVEMENT_CREATE: "inventoryMovement.create",
} as const;
export type OutboxType = (typeof OutboxType)[keyof typeof OutboxType];

export const OUTBOX_TYPE_LABELS: Readonly<Record<string, string>> = {
  [OutboxType.SALE_CREATE]: "Venda",
  [OutboxType.CUSTOMER_CREATE]: "Cliente",
  [OutboxType.CASH_SESSION_OPEN]: "Caixa",
  [OutboxType.CASH_MOVEMENT_CREATE]: "Caixa",
  [OutboxType.CASH_SESSION_CLOSE]: "Caixa",
  [OutboxType.INVENTORY_MOVEMENT_CREATE]: "Estoque",
};
const OTHER_TYPE_LABEL = "Registro";

export function outboxTypeLabel(type: string): string {
  return ownEntry(OUTBOX_TYPE_LABELS, type) ?? OTHER_TYPE_LABEL;
}

export interface OutboxRecord {
  id: string;
  seq: number;
  type: OutboxType | string;
  occurredAt: string;
  operatorUserId: string;
  payload: Record<string, unknown>;
  storeId: string;
  state: OutboxState;
  createdAt: string;
  attempts: number;
  lastError: string | null;
  ackedAt: string | null;
  result: Record<string, unknown> | null;
  flags: string[];
  reason: string | null;
  summary: OutboxSummaryLabel;
  // When the last push of this record ended without an answer, while the server may have applied
  // it then; kept with a "duplicate" verdict, which says that it did. Missing in older records.
  unansweredAt?: string | null;
}

// The latest time by which the server had applied an acknowledged command: the end of an
// unanswered push that its "duplicate" verdict shows went through, else the verdict's arrival.
export function appliedBy(record: OutboxRecord): string | null {
  return record.unansweredAt ?? record.ackedAt;
}

export interface OutboxSummary {
  pending: number;
  rejected: number;
  oldestPendingAt: string | null;
}

// Warnings the server attaches that say nothing the shop must act on.
export const SILENT_FLAGS: readonly string[] = ["price_stale"];

export const RETRY = "retry";
export const LAST_ERROR_MAX = 200;

// A push's answer for one queued record, stored beside the queue until it is folded into the
// record (outbox-verdicts.ts). It lives here, with the record it copies fields of, so that the
// database's schema and the verdicts' readers both stand on it.
export type OutboxVerdict = Pick<OutboxRecord, "id" | "state" | "attempts" | "lastError" | "ackedAt" | "result" | "flags" | "reason"> & {
  unansweredAt: string | null;
};
