// The one local database of offline operation. Each version adds tables and keeps the earlier
// ones, so a computer that opened an older version gets the missing tables with its data kept.

import Dexie, { type DexieOptions, type ObservabilitySet, type Table } from "dexie";
import { OFFLINE_DB_NAME } from "./db-name";
import type { OutboxRecord, OutboxVerdict } from "./outbox-record";
import type {
  CashSession,
  MetaRecord,
  OfflineAttribute,
  OfflineConfig,
  OfflineCustomer,
  OfflinePerson,
  OfflineUnit,
  OperatorCredential,
  Product,
} from "./records";

export { OFFLINE_DB_NAME };

export const SCHEMA_VERSIONS: ReadonlyArray<Readonly<Record<string, string>>> = [
  {
    products: "id, barcode, sku",
    productItems: "id, productId",
    customers: "id, document",
    people: "id, email",
    config: "id",
    meta: "key",
  },
  { outbox: "id, seq, state, storeId" },
  { cashSessions: "id, status", attributes: "id", operators: "email, userId" },
  // The push reads a store's next pending records in sequence order straight from this index.
  { outbox: "id, seq, state, storeId, [state+storeId+seq]" },
  // A sale confirmed again finds its earlier record by its own id, not by reading every record.
  { outbox: "id, seq, state, storeId, [state+storeId+seq], payload.id" },
  // The push's answers until they are folded into their records (see outbox-verdicts.ts).
  { outboxVerdicts: "id" },
];

export class OfflineDb extends Dexie {
  products!: Table<Product, string>;
  productItems!: Table<OfflineUnit, string>;
  customers!: Table<OfflineCustomer, string>;
  people!: Table<OfflinePerson, string>;
  config!: Table<OfflineConfig, string>;
  meta!: Table<MetaRecord, string>;
  outbox!: Table<OutboxRecord, string>;
  outboxVerdicts!: Table<OutboxVerdict, string>;
  cashSessions!: Table<CashSession, string>;
  attributes!: Table<OfflineAttribute, string>;
  operators!: Table<OperatorCredential, string>;

  // `options` lets tests hand in their own IndexedDB factory; `versions` lets them open an
  // older schema to check the upgrade.
  constructor(options: DexieOptions = {}, versions = SCHEMA_VERSIONS.length) {
    // A sale that the browser reported written must survive a power cut.
    super(OFFLINE_DB_NAME, { chromeTransactionDurability: "strict", ...options });
    SCHEMA_VERSIONS.slice(0, versions).forEach((_, index) => {
      this.version(index + 1).stores(Object.assign({}, ...SCHEMA_VERSIONS.slice(0, index + 1)));
    });
  }

  // Every committed change of any Dexie database, in this tab or another; through the instance so
  // that its listeners need not import Dexie themselves.
  onStorageMutated(listener: (parts: ObservabilitySet) => void): void {
    Dexie.on("storagemutated", listener);
  }
}

let current: OfflineDb | null = null;
let factoryOptions: DexieOptions = {};

// Opening is lazy: Dexie opens the database on the first query.
export function getOfflineDb(): OfflineDb {
  current ??= new OfflineDb(factoryOptions);
  return current;
}

export async function deleteOfflineDb(): Promise<void> {
  const handle = current ?? new OfflineDb(factoryOptions);
  current = null;
  await handle.delete();
}

// Tests give each case a fresh IndexedDB factory.
export function setOfflineDbFactory(options: DexieOptions): void {
  current?.close();
  current = null;
  factoryOptions = options;
}
