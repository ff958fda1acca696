// Whether a sale is already in this computer's queue, through the lazily loaded database: asked
// by the counter before it offers a cart kept from before a crash, whose sale may have been
// queued in the moment before the crash.

import { openOfflineDb } from "./lazy-db";

export async function isSaleQueued(saleId: string): Promise<boolean> {
  const [db, { findQueuedSale }] = await Promise.all([openOfflineDb(), import("./outbox")]);
  return (await findQueuedSale(db, saleId)) !== undefined;
}
