// What the commands not yet reflected in the pulled copy change in it: stock per product, units
// taken and units added. The offline views apply these on top of the copy.

import type { OfflineDb } from "./db";
import { boundStoreId, pulledAtKey, readMeta, ROW_PULLED_AT } from "./meta";
import { appliedBy, OutboxType, type OutboxRecord } from "./outbox-record";
import type { OfflineUnit } from "./records";
import { ofStore, readUnreflected } from "./store-commands";
import { tableCache } from "./table-cache";

export interface LocalDeltas {
  deltas: Map<string, number>;
  taken: Set<string>;
  added: OfflineUnit[];
}

interface MovementItem {
  productId: string;
  quantity: number;
  itemId?: string;
  itemIds?: string[];
  unitItems?: { id: string; attributeValues?: { attributeId: string; value: string }[] }[];
}

const itemsOf = (record: OutboxRecord): MovementItem[] =>
  Array.isArray(record.payload.items) ? (record.payload.items as MovementItem[]) : [];

const quantityOf = (item: MovementItem): number => Number(item.quantity) || 0;

// A record counts while pending, and while acknowledged until a pull of the collection began
// after the server had applied it (for a repeat of a push whose answer was lost, after that
// push, not after the verdict that came later). Settled and rejected records never count.
function counts(record: OutboxRecord, pulledAt: string | undefined): boolean {
  if (record.state === "pending") return true;
  if (record.state !== "acked") return false;
  const applied = appliedBy(record);
  return pulledAt === undefined || applied === null || applied > pulledAt;
}

export async function computeLocalDeltas(db: OfflineDb): Promise<LocalDeltas> {
  // One read transaction with the reads in flight together: the counter asks on every
  // keystroke, and transactions one after the other cost a round trip to the database each.
  // The product rows the commands touch come in the same transaction: a product row written by a
  // pull still under way reflects what the server had applied when that pull began, though the
  // collection's pull time moves only with its last page.
  const [stockPulledAt, unitsPulledAt, records, attributes, productIds, rows] = await db.transaction(
    "r",
    [db.meta, db.outbox, db.outboxVerdicts, db.attributes, db.products],
    async () => {
      const [stock, units, storeId, unreflected, attributeList] = await Promise.all([
        readMeta<string>(db, pulledAtKey("products")),
        readMeta<string>(db, pulledAtKey("productItems")),
        boundStoreId(db),
        readUnreflected(db),
        db.attributes.toArray(),
      ]);
      const ofThisStore = ofStore(unreflected, storeId, [OutboxType.SALE_CREATE, OutboxType.INVENTORY_MOVEMENT_CREATE]);
      const ids = [...new Set(ofThisStore.flatMap((record) => itemsOf(record).map((item) => item.productId)))];
      const productRows = ids.length === 0 ? [] : await db.products.bulkGet(ids);
      return [stock, units, ofThisStore, attributeList, ids, productRows] as const;
    },
  );
  const rowPulledAt = new Map<string, string>();
  rows.forEach((row, index) => {
    const stamp = (row as Record<string, unknown> | undefined)?.[ROW_PULLED_AT];
    if (typeof stamp === "string" && (stockPulledAt === undefined || stamp > stockPulledAt)) rowPulledAt.set(productIds[index]!, stamp);
  });
  const stockCounts = (record: OutboxRecord, productId: string) => counts(record, rowPulledAt.get(productId) ?? stockPulledAt);
  const attributeNames = new Map(attributes.map((attribute) => [attribute.id, attribute.name]));

  const deltas = new Map<string, number>();
  const taken = new Set<string>();
  const added: OfflineUnit[] = [];
  const move = (productId: string, quantity: number) => deltas.set(productId, (deltas.get(productId) ?? 0) + quantity);

  for (const record of records) {
    const units = counts(record, unitsPulledAt);
    const items = itemsOf(record);
    if (record.type === OutboxType.SALE_CREATE) {
      for (const item of items) {
        if (stockCounts(record, item.productId)) move(item.productId, -quantityOf(item));
        if (units && item.itemId) taken.add(item.itemId);
      }
      continue;
    }
    const movementType = record.payload.type;
    for (const item of items) {
      const stock = stockCounts(record, item.productId);
      if (movementType === "saida") {
        if (stock) move(item.productId, -quantityOf(item));
        if (units) for (const id of item.itemIds ?? []) taken.add(id);
        continue;
      }
      if (stock) move(item.productId, quantityOf(item));
      if (movementType !== "entrada" || !units) continue;
      for (const unit of item.unitItems ?? []) {
        added.push({
          id: unit.id,
          productId: item.productId,
          status: "available",
          attributes: (unit.attributeValues ?? []).map((value) => ({
            attributeId: value.attributeId,
            name: attributeNames.get(value.attributeId) ?? "",
            value: value.value,
          })),
        });
      }
    }
  }
  return { deltas, taken, added };
}

// The deltas as the offline views read them on every keystroke: worked out again only after the
// outbox, the pull bookkeeping or the attributes changed. Shared between callers, so read only.
export const localDeltas = tableCache(["outbox", "outboxVerdicts", "meta", "attributes", "products"], computeLocalDeltas);
