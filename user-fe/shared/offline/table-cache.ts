// A value worked out from some tables of the local copy, kept in memory until one of those tables
// changes, in this tab or another: Dexie reports every committed change of a table (for this tab
// before the writer's own await resumes), so a read after a write never sees the old value. The
// counter asks on every keystroke; reading and working the tables out again each time cost more
// than the search itself.

import type { OfflineDb } from "./db";
import { OFFLINE_DB_NAME } from "./db-name";

export type TableCache<T> = (db: OfflineDb) => Promise<T>;

export function tableCache<T>(tables: readonly string[], build: (db: OfflineDb) => Promise<T>): TableCache<T> {
  const prefixes = tables.map((table) => `idb://${OFFLINE_DB_NAME}/${table}/`);
  const kept = new WeakMap<OfflineDb, { generation: number; value: Promise<T> }>();
  let generation = 0;
  let listening = false;

  return (db) => {
    if (!listening) {
      listening = true;
      db.onStorageMutated((parts) => {
        if (Object.keys(parts).some((part) => prefixes.some((prefix) => part.startsWith(prefix)))) generation += 1;
      });
    }
    const entry = kept.get(db);
    if (entry && entry.generation === generation) return entry.value;
    // The generation is taken before the reads: a change committed while they run makes the next
    // call work the value out again.
    const value = build(db);
    kept.set(db, { generation, value });
    value.catch(() => {
      if (kept.get(db)?.value === value) kept.delete(db);
    });
    return value;
  };
}
