import { describe, expect, it } from "vitest";
import { deleteOfflineDb, getOfflineDb, OfflineDb, setOfflineDbFactory } from "./db";
import { META_KEYS } from "./meta";
import { enqueueSale } from "./outbox";
import { queuedSale } from "./queued-sale";
import { freshFactory } from "./test-db.testing";

const ALL_TABLES = ["attributes", "cashSessions", "config", "customers", "meta", "operators", "outbox", "outboxVerdicts", "people", "productItems", "products"];

describe("the offline database", () => {
  it("opening a version-1 database keeps its products and adds the later tables, empty", async () => {
    const factory = freshFactory();
    const old = new OfflineDb(factory, 1);
    await old.table("products").put({ id: "p1", name: "Café", barcode: "789", sku: "CAF" });
    await old.table("meta").put({ key: META_KEYS.lastSeq, value: 42 });
    old.close();

    const upgraded = new OfflineDb(factory);
    await upgraded.open();
    expect(upgraded.verno).toBe(6);
    expect(upgraded.tables.map((table) => table.name).sort()).toEqual(ALL_TABLES);
    expect(await upgraded.products.get("p1")).toMatchObject({ name: "Café" });
    expect(await upgraded.products.where("barcode").equals("789").count()).toBe(1);
    for (const name of ["outbox", "outboxVerdicts", "cashSessions", "attributes", "operators"]) expect(await upgraded.table(name).count()).toBe(0);
    expect((await upgraded.meta.get(META_KEYS.lastSeq))?.value).toBe(42);
  });

  it("after deleteOfflineDb the next handle is a new, empty database with all eleven tables", async () => {
    setOfflineDbFactory(freshFactory());
    const first = getOfflineDb();
    expect(getOfflineDb()).toBe(first);
    await first.products.put({ id: "p1" } as never);
    await first.operators.put({ email: "a@b" } as never);
    await deleteOfflineDb();

    const second = getOfflineDb();
    expect(second).not.toBe(first);
    await second.open();
    expect(second.tables.map((table) => table.name).sort()).toEqual(ALL_TABLES);
    expect(await second.products.count()).toBe(0);
    expect(await second.operators.count()).toBe(0);
  });

  it("a sale queued before its id was indexed is still found when it is confirmed again", async () => {
    const factory = freshFactory();
    const old = new OfflineDb(factory, 4);
    const input = { storeId: "store-1", operatorUserId: "u", payload: { id: "sale-1", items: [] }, summary: { label: "1 item", total: 10 } };
    const first = { ...input, id: "record-1", seq: 1, type: "sale.create", state: "acked" } as never;
    await old.outbox.add(first);
    old.close();

    const upgraded = new OfflineDb(factory);
    expect(await enqueueSale(upgraded, input)).toMatchObject({ id: "record-1" });
    expect(await upgraded.outbox.count()).toBe(1);
  });

  it("the page's database tells a queued sale by its own id, not by the record's", async () => {
    setOfflineDbFactory(freshFactory());
    await enqueueSale(getOfflineDb(), { storeId: "store-1", operatorUserId: "u", payload: { id: "sale-7", items: [] }, summary: { label: "1 item", total: 10 } });
    const record = (await getOfflineDb().outbox.toArray())[0]!;
    const queued = async (saleId: string) => (await queuedSale(saleId)) !== null;
    expect([await queued("sale-7"), await queued(record.id), await queued("sale-8")]).toEqual([true, false, false]);
    await deleteOfflineDb();
  });
});
