// What the commands not yet reflected in the pulled copy change in it: stock per product, units
// taken and units added. The offline views apply these on top of the copy.

import type { OfflineDb } from "./db";
import { boundStoreId, pulledAtKey, readMeta } from "./meta";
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
  const [stockPulledAt, unitsPulledAt, storeId, unreflected, attributes] = await db.transaction("r", [db.meta, db.outbox, db.outboxVerdicts, db.attributes], () =>
    Promise.all([
      readMeta<string>(db, pulledAtKey("products")),
      readMeta<string>(db, pulledAtKey("productItems")),
      boundStoreId(db),
      readUnreflected(db),
      db.attributes.toArray(),
    ]),
  );
  const records = ofStore(unreflected, storeId, [OutboxType.SALE_CREATE, OutboxType.INVENTORY_MOVEMENT_CREATE]);
  const attributeNames = new Map(attributes.map((attribute) => [attribute.id, attribute.name]));

  const deltas = new Map<string, number>();
  const taken = new Set<string>();
  const added: OfflineUnit[] = [];
  const move = (productId: string, quantity: number) => deltas.set(productId, (deltas.get(productId) ?? 0) + quantity);

  for (const record of records) {
    const stock = counts(record, stockPulledAt);
    const units = counts(record, unitsPulledAt);
    const items = itemsOf(record);
    if (record.type === OutboxType.SALE_CREATE) {
      for (const item of items) {
        if (stock) move(item.productId, -quantityOf(item));
        if (units && item.itemId) taken.add(item.itemId);
      }
      continue;
    }
    const movementType = record.payload.type;
    for (const item of items) {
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
export const localDeltas = tableCache(["outbox", "outboxVerdicts", "meta", "attributes"], computeLocalDeltas);
