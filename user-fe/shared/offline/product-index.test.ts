import { describe, expect, it } from "vitest";
import { buildProductIndex, ProductIndex, productIndex } from "./product-index";
import { byName, foldAccents } from "./fold";
import { SyncEngine } from "./sync-engine";
import { freshOfflineDb } from "./test-db.testing";

const goods = { active: true, type: "product" };
const names = async (db: ReturnType<typeof freshOfflineDb>) => (await productIndex(db)).entries.map((entry) => entry.haystack.split("\u0000")[0]);

describe("the product index", () => {
  it("is rebuilt after the products table changes, also through a pulled page", async () => {
    const db = freshOfflineDb();
    await db.products.put({ id: "p1", name: "Água", sku: "AG", ...goods } as never);
    expect(await names(db)).toEqual(["agua"]);
    expect(await productIndex(db)).toBe(await productIndex(db));

    await db.products.put({ id: "p2", name: "Açúcar", sku: "AC", ...goods } as never);
    expect(await names(db)).toEqual(["acucar", "agua"]);

    const engine = new SyncEngine(db, {
      push: async () => ({ results: [] }),
      pull: async (collection) => ({ upserts: collection === "products" ? [{ id: "p3", name: "Pão", sku: "PA", ...goods }] : [], deletes: collection === "products" ? ["p1"] : [], cursor: "1", more: false }),
    });
    await engine.pullAll();
    expect(await names(db)).toEqual(["acucar", "pao"]);
  });

  it("built a few products at a time, keeps the order a stable sort of the whole table by name gives", async () => {
    const db = freshOfflineDb();
    // Ties across pages (the same name under ids far apart), accents and case among them.
    const catalogue = ["Pão", "agua", "Água", "Caderno", "pao", "Pão", "Borracha", "Água", "caderno", "Entrega", "Pão", "Zíper", "água"].map((name, k) => ({ id: `p${String(k).padStart(2, "0")}`, name, sku: `S${k}`, ...goods, ...(name === "Entrega" ? { type: "service" } : {}) }));
    await db.products.bulkPut(catalogue as never);
    const expected = catalogue.filter((product) => product.type === "product").sort(byName).map((product) => product.id);
    for (const pageSize of [1, 2, 3, 5, 100]) {
      const index = await buildProductIndex(db, pageSize);
      expect(index.entries.map((entry) => entry.product.id), `pages of ${pageSize}`).toEqual(expected);
      expect([...index.matching("pao")].map((entry) => entry.product.id), `pages of ${pageSize}`).toEqual(expected.filter((id) => foldAccents(catalogue.find((product) => product.id === id)!.name) === "pao"));
    }
  });

  it("holds only what a search may offer: active goods, no services and no inactive products", async () => {
    const db = freshOfflineDb();
    await db.products.bulkPut([
      { id: "p1", name: "Caderno", sku: "CA", ...goods },
      { id: "p2", name: "Entrega", sku: "EN", ...goods, type: "service" },
      { id: "p3", name: "Borracha", sku: "BO", ...goods, active: false },
    ] as never);
    expect(await names(db)).toEqual(["caderno"]);
  });

  it("finds each product whose own name, SKU or barcode holds the text once, in name order, never across two products", () => {
    const entry = (name: string, sku: string, barcode: string) => ({ product: { name } as never, haystack: [name, sku, barcode].join("\u0000") });
    const index = new ProductIndex([entry("cabo azul", "cb-1", "789001"), entry("cola cabo", "cl-2", "789002"), entry("fita", "ft-3", "111789")]);
    const cases: Array<[string, string[]]> = [
      ["", ["cabo azul", "cola cabo", "fita"]],
      ["cabo", ["cabo azul", "cola cabo"]],
      ["789", ["cabo azul", "cola cabo", "fita"]],
      ["ft-3", ["fita"]],
      ["azulcb", []],
      ["789001cola", []],
      ["cabocl", []],
      ["x", []],
    ];
    for (const [q, expected] of cases) expect([...index.matching(q)].map((found) => found.product.name), q).toEqual(expected);
  });
});
