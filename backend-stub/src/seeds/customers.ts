// Customers' assets and the history besides sales that keeps a deleted customer archived (the
// sales are the sales resource's own records).

import { SEED_STORE_ID } from "../seeds.js";
import type { CustomerRecordsState } from "../customers/records.js";

export function seedCustomerRecords(): CustomerRecordsState {
  return {
    assets: [
      {
        id: "asset-1",
        storeId: SEED_STORE_ID,
        customerId: "cust-3",
        identifier: "ABC1D23",
        description: "Fiat Fiorino 2019",
        attributes: { color: "Branco" },
        notes: null,
        active: true,
      },
    ],
    quotes: [
      // 22:00 in São Paulo on 10 June is already 11 June in UTC.
      { id: "quote-c1", customerId: "cust-1", number: 12, createdAt: "2025-06-11T01:00:00.000Z", total: 320, status: "sent", assetId: null },
    ],
    otherReferences: {},
  };
}
