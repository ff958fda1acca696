import { describe, expect, it } from "vitest";
import { productIndex } from "./product-index";
import { SyncEngine } from "./sync-engine";
import { freshOfflineDb } from "./test-db.testing";

describe("the product index", () => {
  it("is rebuilt after the products table changes, also through a pulled page", async () => {
    const db = freshOfflineDb();
    await db.products.put({ id: "p1", name: "Água", sku: "AG" } as never);
    expect((await productIndex(db)).map((entry) => entry.haystack.split("\u0000")[0])).toEqual(["agua"]);
    expect(await productIndex(db)).toBe(await productIndex(db));

    await db.products.put({ id: "p2", name: "Açúcar", sku: "AC" } as never);
    expect((await productIndex(db)).map((entry) => entry.haystack.split("\u0000")[0])).toEqual(["acucar", "agua"]);

    const engine = new SyncEngine(db, {
      push: async () => ({ results: [] }),
      pull: async (collection) => ({ upserts: collection === "products" ? [{ id: "p3", name: "Pão", sku: "PA" }] : [], deletes: collection === "products" ? ["p1"] : [], cursor: "1", more: false }),
    });
    await engine.pullAll();
    expect((await productIndex(db)).map((entry) => entry.haystack.split("\u0000")[0])).toEqual(["acucar", "pao"]);
  });
});
