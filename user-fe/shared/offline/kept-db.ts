// A small database of the records that must be on disk before a request goes out. localStorage
// reaches the disk only a moment after it is set, and a crash in that moment loses what was set;
// an IndexedDB transaction is on disk once it has committed. Apart from the offline copy, so that
// binding another store or stopping offline selling leaves these records alone.

import Dexie, { type DexieOptions, type Table } from "dexie";

const KEPT_DB_NAME = "vendalume-kept";

export interface KeptRecord {
  key: string;
  value: unknown;
}

export class KeptDb extends Dexie {
  records!: Table<KeptRecord, string>;

  constructor(options: DexieOptions = {}) {
    super(KEPT_DB_NAME, { chromeTransactionDurability: "strict", ...options });
    this.version(1).stores({ records: "key" });
  }
}

let current: KeptDb | null = null;
let factoryOptions: DexieOptions = {};

export function getKeptDb(): KeptDb {
  current ??= new KeptDb(factoryOptions);
  return current;
}

// Tests give each case a fresh IndexedDB factory.
export function setKeptDbFactory(options: DexieOptions): void {
  current?.close();
  current = null;
  factoryOptions = options;
}
