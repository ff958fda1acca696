// The offline operation's state at start: no devices, verdicts or trackers yet, the seed store's
// offline configuration. Sales, customers, products, units and cash sessions go to their own
// resources. A function, so every reset hands out fresh objects.

import { SEED_STORE_ID } from "../seeds.js";
import type { SyncState } from "../sync/records.js";

const DEFAULT_PULL_PAGE_SIZE = 500;

export function seedSyncState(): SyncState {
  return {
    devices: [],
    verdicts: new Map(),
    issues: [],
    configs: new Map([
      [
        SEED_STORE_ID,
        {
          company: { requireOpenCashRegister: false, cashRegisterPerUser: false },
          features: [
            { featureKey: "pos", enabled: true },
            { featureKey: "offline_pos", enabled: true },
          ],
        },
      ],
    ]),
    trackers: new Map(),
    revisions: new Map(),
    pageSize: DEFAULT_PULL_PAGE_SIZE,
    retryOnce: new Set(),
  };
}
