// Whether a sale is already in this computer's queue, through the lazily loaded database: asked
// by the counter before it offers a cart kept from before a crash, whose sale may have been
// queued in the moment before the crash. What it answers is enough to tell the sale and print it.

import { openOfflineDb } from "./lazy-db";

export interface QueuedSale {
  occurredAt: string;
  payments: { method: string; amount: number; installments?: number }[];
}

export async function queuedSale(saleId: string): Promise<QueuedSale | null> {
  const [db, { findQueuedSale }] = await Promise.all([openOfflineDb(), import("./outbox")]);
  const record = await findQueuedSale(db, saleId);
  if (!record) return null;
  const payments = (record.payload as { payments?: QueuedSale["payments"] }).payments;
  return { occurredAt: record.occurredAt, payments: Array.isArray(payments) ? payments : [] };
}
