// Records kept durably (see kept-db.ts), through a lazily loaded Dexie: the counter's first load
// does not wait for it. Every read and write runs in the order it was asked for, so a removal
// asked after a write can never be overtaken by it, and a read sees every write asked before it.

import type { KeptDb } from "./kept-db";

let chain: Promise<unknown> = Promise.resolve();

function inOrder<T>(step: (db: KeptDb) => Promise<T>): Promise<T> {
  const run = chain.then(async () => step((await import("./kept-db")).getKeptDb()));
  chain = run.catch(() => undefined);
  return run;
}

// Resolves once the record is committed to disk.
export function keepRecord(key: string, value: unknown): Promise<void> {
  return inOrder(async (db) => {
    await db.records.put({ key, value });
  });
}

export function readKeptRecord(key: string): Promise<unknown> {
  return inOrder(async (db) => (await db.records.get(key))?.value);
}

export function dropKeptRecord(key: string): Promise<void> {
  return inOrder((db) => db.records.delete(key));
}
