import { describe, expect, it } from "vitest";
import type { Product } from "@/shared/records";
import { searchLocalProducts } from "./offline-queries";
import { enqueueSale } from "./outbox";
import { tableCache } from "./table-cache";
import { boundOfflineDb, freshOfflineDb } from "./test-db.testing";

const product = (id: string, stock: number) =>
  ({ id, name: "Pão " + id, sku: id, barcode: "", type: "product", trackingType: "aggregate", stock, active: true }) as unknown as Product;

// A cache of the products' count that says how often it read the table.
function countingCache() {
  let builds = 0;
  const cache = tableCache(["products"], async (db) => {
    builds += 1;
    return db.products.count();
  });
  return { cache, builds: () => builds };
}

describe("a value kept until its tables change", () => {
  it("is read once while nothing changes, and again after each kind of write to its table only", async () => {
    const db = freshOfflineDb();
    // Opening a new database reports every table as changed.
    await db.open();
    const { cache, builds } = countingCache();
    expect(await cache(db)).toBe(0);
    expect(await cache(db)).toBe(0);
    expect(builds()).toBe(1);

    await db.meta.put({ key: "unrelated", value: 1 });
    expect(await cache(db)).toBe(0);
    expect(builds()).toBe(1);

    const writes: Array<[string, () => Promise<unknown>, number]> = [
      ["put", () => db.products.put(product("p1", 1)), 1],
      ["bulk put", () => db.products.bulkPut([product("p2", 1), product("p3", 1)]), 3],
      ["delete", () => db.products.delete("p1"), 2],
      ["modify", () => db.products.where("id").equals("p2").modify({ stock: 0 }), 2],
      ["a transaction over several tables", () => db.transaction("rw", [db.products, db.meta], () => db.products.clear()), 0],
    ];
    for (const [, write, count] of writes) {
      await write();
      expect(await cache(db)).toBe(count);
    }
    expect(builds()).toBe(1 + writes.length);
  });

  it("works the value out again when a write commits while it is being read", async () => {
    const db = freshOfflineDb();
    let release = () => {};
    const gate = new Promise<void>((resolve) => (release = resolve));
    const cache = tableCache(["products"], async (database) => {
      const count = await database.products.count();
      await gate;
      return count;
    });
    const first = cache(db);
    await db.products.put(product("p1", 1));
    release();
    expect(await first).toBe(0);
    expect(await cache(db)).toBe(1);
  });

  it("keeps no failure", async () => {
    const db = freshOfflineDb();
    let fail = true;
    const cache = tableCache(["products"], async () => {
      if (fail) throw new Error("leitura falhou");
      return "ok";
    });
    await expect(cache(db)).rejects.toThrow("leitura falhou");
    fail = false;
    expect(await cache(db)).toBe("ok");
  });

  it("lets the offline search see a sale recorded right after the previous keystroke", async () => {
    const db = await boundOfflineDb("s");
    await db.products.bulkPut([product("p1", 1), product("p2", 2)]);
    const stock = async () => (await searchLocalProducts(db, "pao")).map((found) => [found.id, found.stock]);
    expect(await stock()).toEqual([["p1", 1], ["p2", 2]]);
    await enqueueSale(db, { storeId: "s", operatorUserId: "u", payload: { items: [{ productId: "p1", quantity: 1 }] }, summary: { label: "x", total: null } });
    expect(await stock()).toEqual([["p2", 2]]);
    await db.outbox.toCollection().modify({ state: "rejected" });
    expect(await stock()).toEqual([["p1", 1], ["p2", 2]]);
  });
});
