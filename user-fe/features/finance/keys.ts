// Idempotency keys of the finance writes: made when a dialog opens and kept across its retries.

export function newEntryKey(now: number = Date.now(), random: number = Math.random()): string {
  return "entry-" + now + "-" + random.toString(36).slice(2);
}

export function newSettlementKey(installmentId: string, now: number = Date.now()): string {
  return "settle-" + installmentId + "-" + now;
}
