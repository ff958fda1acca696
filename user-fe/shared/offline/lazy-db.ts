// The offline database through a dynamic import: Dexie then loads with the first use of the
// database (an offline sign-in, a computer that sells offline), not with every page's first load.

import type { OfflineDb } from "./db";

export async function openOfflineDb(): Promise<OfflineDb> {
  return (await import("./db")).getOfflineDb();
}

export async function removeOfflineDb(): Promise<void> {
  await (await import("./db")).deleteOfflineDb();
}
