// The pull after each kind of write, against the whole collection as it stands: a register that
// applies every page it is served holds exactly what a first copy made now would hold, and is
// served only the records that changed. Sales, their cancellation and a register's push say
// which records they touched, and a sign-in or a heartbeat that it touched none, so the pull looks
// at those alone; the other writes send it over the whole collection.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { collectionRows } from "../src/routes/sync-changes.js";
import { CASHIER, MANAGER, useStub, type StubFixture } from "./support.js";

type Row = { id: string } & Record<string, unknown>;
type Page = { upserts: Row[]; deletes: string[]; cursor: string; more: boolean };
const LARGE = ["products", "productItems", "customers"] as const;
type Large = (typeof LARGE)[number];

// A phone counted by unit, with one unit on the shelf, beside the seeded catalogue.
function seedPhone(fx: StubFixture): void {
  const { state } = fx.stub;
  const base = state.products[0]!;
  state.products.push({ ...structuredClone(base), id: "prod-phone", name: "Celular X", sku: "CEL-X", barcode: "7890000000001", trackingType: "serialized", stock: 1, cost: 900 });
  state.catalogue.items.push({ id: "unit-1", storeId: base.storeId, productId: "prod-phone", status: "available", cost: 900, createdAt: "2026-01-01T00:00:00.000Z", attributeValues: [{ attributeId: "attr-3", value: "350000000000001" }] });
}

// A register's copy of the large collections, kept as the sync engine keeps it.
function registerCopy(fx: StubFixture, credential: string) {
  const copies = new Map<Large, Map<string, Row>>(LARGE.map((collection) => [collection, new Map()]));
  const cursors = new Map<Large, string | undefined>();
  const pull = async (collection: Large) => {
    const served: string[] = [];
    for (let more = true; more; ) {
      const query = new URLSearchParams({ collection, ...(cursors.get(collection) === undefined ? {} : { cursor: cursors.get(collection)! }) });
      const res = await fx.call(`/sync/pull?${query}`, { headers: { "x-device-credential": credential } });
      assert.equal(res.status, 200);
      const page = (await res.json()) as Page;
      for (const row of page.upserts) copies.get(collection)!.set(row.id, row);
      for (const id of page.deletes) copies.get(collection)!.delete(id);
      served.push(...page.upserts.map((row) => row.id), ...page.deletes);
      cursors.set(collection, page.cursor);
      more = page.more;
    }
    return served.sort();
  };
  return { copies, pull };
}

const byId = (rows: Row[]) => new Map(rows.map((row) => [row.id, structuredClone(row)]));
// The ids whose rows differ between two states of a collection.
function changedIds(before: Map<string, Row>, after: Map<string, Row>): string[] {
  const ids = new Set([...before.keys(), ...after.keys()]);
  return [...ids].filter((id) => JSON.stringify(before.get(id)) !== JSON.stringify(after.get(id))).sort();
}

describe("the pull after a write", () => {
  const fx = useStub();
  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    assert.ok(res.ok, `${method} ${path}: ${res.status} ${await res.clone().text()}`);
    return (await res.json()) as Record<string, any>;
  };

  it("serves exactly what changed, and the register's copy equals the collections as they stand", async () => {
    seedPhone(fx);
    fx.stub.state.sync.pageSize = 3;
    const credential = fx.stub.control.issueDeviceCredential();
    const register = registerCopy(fx, credential);
    for (const collection of LARGE) await register.pull(collection);
    const manager = await fx.signIn(MANAGER);
    const cashier = await fx.signIn(CASHIER);
    const storeId = fx.stub.state.stores[0]!.id;
    let saleId = "";
    const offlineSale = (id: string, items: unknown[], amount: number) => ({
      commands: [{ id: `cmd-${id}`, seq: 1, type: "sale.create", occurredAt: new Date().toISOString(), operatorUserId: "user-cashier", payload: { id, items, payments: [{ method: "dinheiro", amount }], discount: 0, emitNFCe: false } }],
    });
    const pushed = async (body: unknown) => {
      const res = await fx.call("/sync/push", { method: "POST", headers: { "Content-Type": "application/json", "x-device-credential": credential }, body: JSON.stringify(body) });
      assert.equal(((await res.json()) as { results: { status: string }[] }).results[0]!.status, "accepted");
    };

    const writes: [string, () => Promise<void> | void][] = [
      ["a counter sale of coffee and the phone's unit", async () => {
        const sale = await send(cashier, "POST", "/sales", {
          items: [{ productId: "prod-1", quantity: 2, unitPrice: 18.9 }, { productId: "prod-phone", quantity: 1, unitPrice: 1500, itemId: "unit-1" }],
          payments: [{ method: "pix", amount: 1537.8 }],
          discount: 0,
          emitNFCe: false,
        });
        saleId = sale.sale.id;
      }],
      ["an offline sale pushed by the register", () => pushed(offlineSale("offline-1", [{ productId: "prod-4", quantity: 1, unitPrice: 12 }], 12))],
      ["the counter sale cancelled", async () => void (await send(manager, "POST", `/sales/${saleId}/cancel`, { reason: "Cliente desistiu da compra" }))],
      ["a price changed on the product page", async () => void (await send(manager, "PATCH", "/products/prod-1", { price: 19.5 }))],
      ["a product removed", () => void fx.stub.state.products.splice(fx.stub.state.products.findIndex((product) => product.id === "prod-4"), 1)],
      ["a sign-in and a register's heartbeat", async () => {
        await fx.signIn(MANAGER);
        const beat = await fx.call("/devices/heartbeat", { method: "POST", headers: { "Content-Type": "application/json", "x-device-credential": credential }, body: JSON.stringify({ pendingCount: 0 }) });
        assert.equal(beat.status, 204);
      }],
      ["nothing written", () => {}],
    ];
    for (const [write, make] of writes) {
      const before = new Map(LARGE.map((collection) => [collection, byId(collectionRows(fx.stub.state, storeId, collection))]));
      await make();
      for (const collection of LARGE) {
        const now = byId(collectionRows(fx.stub.state, storeId, collection));
        assert.deepEqual(await register.pull(collection), changedIds(before.get(collection)!, now), `${write}: what ${collection} served`);
        assert.deepEqual(register.copies.get(collection), now, `${write}: the register's ${collection}`);
      }
    }
    // The writes did reach the records: a stock, a unit, a price and a removal were served.
    const products = register.copies.get("products")!;
    assert.deepEqual([products.get("prod-1")?.price, products.has("prod-4"), register.copies.get("productItems")!.get("unit-1")?.status], [19.5, false, "available"]);
  });
});
