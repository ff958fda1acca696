import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { STALE_DECISIONS_MESSAGE, UNREAD_NOT_CONFIRMED_MESSAGE } from "../src/stock-counts/apply.js";
import { CASHIER, MANAGER, useStub, type StubFixture } from "./support.js";

// A phone with two units in stock (one of them will be missing on the shelf) and one that was
// returned (found on the shelf: surplus), in the category "Telefonia" alone with a SIM card.
function seedPhones(fx: StubFixture): void {
  const { state } = fx.stub;
  const base = state.products[0]!;
  state.catalogue.categories.push({ id: "cat-tel", storeId: base.storeId, name: "Telefonia", description: "", createdAt: "2026-01-01T00:00:00.000Z" });
  state.products.push(
    { ...base, id: "prod-phone", name: "Celular X", sku: "CEL-X", barcode: "7890000000001", category: "Telefonia", trackingType: "serialized", stock: 2, cost: 900 },
    { ...base, id: "prod-chip", name: "Chip pré-pago", sku: "CHIP", barcode: "7890000000002", category: "Telefonia", stock: 10, cost: 2 },
  );
  const unit = (id: string, imei: string, status: "available" | "returned") => ({
    id, storeId: base.storeId, productId: "prod-phone", status, cost: 900, createdAt: "2026-01-01T00:00:00.000Z", attributeValues: [{ attributeId: "attr-3", value: imei }],
  });
  state.catalogue.items.push(unit("unit-1", "350000000000001", "available"), unit("unit-2", "350000000000002", "available"), unit("unit-3", "350000000000003", "returned"));
}

describe("stock counts", () => {
  const fx = useStub();

  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, body: text === "" ? null : JSON.parse(text) };
  };
  const read = (session: LoginResponse, id: string, code: string, quantity = 1) => send(session, "POST", `/stock-counts/${id}/reads`, { code, quantity });
  const open = async (session: LoginResponse, categoryId?: string) => (await send(session, "POST", "/stock-counts", categoryId ? { categoryId } : {})).body.id as string;

  it("resolves a read by barcode, by SKU or by a unit's property, and refuses an unknown code", async () => {
    seedPhones(fx);
    const manager = await fx.signIn(MANAGER);
    const id = await open(manager, "cat-tel");
    const answers = [await read(manager, id, "7890000000002", 2.5), await read(manager, id, "chip", 0.5), await read(manager, id, "350000000000001", 3)];
    assert.deepEqual(
      answers.map(({ status, body }) => [status, body.productName, body.unitLabel, body.quantity]),
      [[201, "Chip pré-pago", null, 2.5], [201, "Chip pré-pago", null, 0.5], [201, "Celular X", "350000000000001", 1]],
    );
    assert.equal((await read(manager, id, "nada-disso")).status, 404);
    // Outside the category, and a serialized product read without naming its unit.
    assert.equal((await read(manager, id, "7891000100103")).status, 422);
    assert.equal((await read(manager, id, "7890000000001")).status, 422);
    const count = (await send(manager, "GET", `/stock-counts/${id}`)).body;
    assert.deepEqual([count.readTotal, count.readCount, count.reads[0].code], [4, 3, "350000000000001"]);
  });

  it("refuses a code that two products share, naming both, and records nothing", async () => {
    seedPhones(fx);
    const { state } = fx.stub;
    state.products.push({ ...state.products[0]!, id: "prod-chip-2", name: "Chip pós-pago", sku: "chip", barcode: "7890000000002", category: "Telefonia", stock: 3 });
    const manager = await fx.signIn(MANAGER);
    const id = await open(manager, "cat-tel");
    for (const code of ["7890000000002", "CHIP"]) {
      const res = await read(manager, id, code, 2);
      assert.deepEqual(
        [res.status, res.body.message],
        [422, `O código ${code} é de mais de um produto: Chip pré-pago e Chip pós-pago. Corrija o cadastro para que cada código seja de um só produto e leia de novo.`],
      );
    }
    assert.equal((await send(manager, "GET", `/stock-counts/${id}`)).body.readCount, 0);
  });

  it("counts a read resent with its key once, and a new read of the same code again", async () => {
    seedPhones(fx);
    const manager = await fx.signIn(MANAGER);
    const id = await open(manager, "cat-tel");
    const keyed = async (key: string) => {
      const res = await fx.callAs(manager, `/stock-counts/${id}/reads`, { method: "POST", headers: { "Content-Type": "application/json", "Idempotency-Key": key }, body: JSON.stringify({ code: "CHIP", quantity: 2 }) });
      return { status: res.status, body: (await res.json()) as { id: string } };
    };
    const [first, resent, next] = [await keyed("read-1"), await keyed("read-1"), await keyed("read-2")];
    assert.deepEqual([first.status, resent.status, next.status], [201, 201, 201]);
    assert.equal(resent.body.id, first.body.id);
    assert.notEqual(next.body.id, first.body.id);
    const count = (await send(manager, "GET", `/stock-counts/${id}`)).body;
    assert.deepEqual([count.readCount, count.readTotal], [2, 4]);
  });

  it("previews the balance: unread products, lines with their difference, missing, surplus and sold units", async () => {
    seedPhones(fx);
    const manager = await fx.signIn(MANAGER);
    fx.stub.state.products.push({ ...fx.stub.state.products[0]!, id: "prod-case", name: "Capinha", sku: "CAPA", barcode: "789000000009", category: "Telefonia", stock: 4 });
    const id = await open(manager, "cat-tel");
    for (const code of ["CHIP", "CHIP", "CHIP", "350000000000001", "350000000000003"]) await read(manager, id, code, code === "CHIP" ? 0.1 : 1);
    const preview = (await send(manager, "GET", `/stock-counts/${id}/preview`)).body;
    assert.deepEqual(preview.unread.map((entry: { productName: string }) => entry.productName), ["Capinha"]);
    assert.deepEqual(
      preview.lines.map((line: Record<string, unknown>) => [line.productSku, line.system, line.counted, line.difference, line.read]),
      [["CEL-X", 2, 2, 0, true], ["CHIP", 10, 0.3, -9.7, true], ["CAPA", 4, 0, -4, false]],
    );
    assert.deepEqual(preview.units.missing.map((unit: { label: string }) => unit.label), ["350000000000002"]);
    assert.deepEqual(preview.units.surplus.map((unit: { label: string; status: string }) => [unit.label, unit.status]), [["350000000000003", "returned"]]);
  });

  it("applies on a preview computed again: refuses unconfirmed unread products and stale unit decisions, then sets the stock", async () => {
    seedPhones(fx);
    const { state } = fx.stub;
    state.products.push({ ...state.products[0]!, id: "prod-case", name: "Capinha", sku: "CAPA", barcode: "789000000009", category: "Telefonia", stock: 4 });
    const manager = await fx.signIn(MANAGER);
    const id = await open(manager, "cat-tel");
    for (const code of ["CHIP", "350000000000001", "350000000000003"]) await read(manager, id, code, code === "CHIP" ? 7 : 1);
    const apply = (body: unknown) => send(manager, "POST", `/stock-counts/${id}/apply`, body);
    // What the page decided on its preview: unit-2 missing (write off), unit-3 surplus (bring back).
    const decisions = [{ itemId: "unit-2", decision: "adjust" }, { itemId: "unit-3", decision: "adjust" }];

    assert.deepEqual(await apply({ confirmUnread: false, unitDecisions: decisions }), { status: 422, body: { message: UNREAD_NOT_CONFIRMED_MESSAGE } });
    // unit-2 turns up on the shelf after that preview: the decision to write it off is stale.
    await read(manager, id, "350000000000002");
    assert.deepEqual(await apply({ confirmUnread: true, unitDecisions: decisions }), { status: 409, body: { message: STALE_DECISIONS_MESSAGE } });
    assert.equal((await apply({ confirmUnread: true, unitDecisions: [] })).status, 409);
    assert.deepEqual([state.products.find((p) => p.id === "prod-chip")?.stock, state.stockCounts[0]?.status], [10, "open"]);

    const applied = await apply({ confirmUnread: true, unitDecisions: [{ itemId: "unit-3", decision: "adjust" }] });
    assert.equal(applied.status, 200);
    assert.equal(applied.body.alreadyApplied, false);
    assert.deepEqual(
      applied.body.movements.map((movement: { productSku: string; type: string; quantity: number }) => [movement.productSku, movement.type, movement.quantity]),
      [["CHIP", "ajuste", -3], ["CAPA", "ajuste", -4], ["CEL-X", "ajuste", 1]],
    );
    const stock = (productId: string) => state.products.find((product) => product.id === productId)?.stock;
    assert.deepEqual([stock("prod-chip"), stock("prod-case"), stock("prod-phone")], [7, 0, 3]);
    assert.equal(state.catalogue.items.find((item) => item.id === "unit-3")?.status, "available");

    const listed = (await send(manager, "GET", "/inventory/movements?type=ajuste")).body;
    assert.deepEqual(listed.data.map((movement: { productSku: string; quantity: number }) => [movement.productSku, movement.quantity]).sort(), [["CAPA", -4], ["CEL-X", 1], ["CHIP", -3]]);
    const again = await apply({ confirmUnread: true, unitDecisions: [] });
    assert.deepEqual([again.status, again.body.alreadyApplied, again.body.movements.length], [200, true, 3]);
    assert.equal((await read(manager, id, "CHIP")).status, 409);
    assert.equal((await send(manager, "GET", `/stock-counts/${id}`)).body.status, "applied");
  });

  it("leaves an unread serialized product out of unread: its units are decided one by one and the apply does not zero it", async () => {
    seedPhones(fx);
    const { state } = fx.stub;
    const manager = await fx.signIn(MANAGER);
    const id = await open(manager, "cat-tel");
    await read(manager, id, "CHIP", 10);
    const preview = (await send(manager, "GET", `/stock-counts/${id}/preview`)).body;
    assert.deepEqual(preview.unread, []);
    assert.deepEqual(preview.units.missing.map((unit: { itemId: string }) => unit.itemId), ["unit-1", "unit-2"]);

    // Nothing to confirm: one missing unit written off, the other kept, the rest of the phone's stock untouched.
    const unitDecisions = [{ itemId: "unit-1", decision: "adjust" }, { itemId: "unit-2", decision: "keep" }];
    const applied = await send(manager, "POST", `/stock-counts/${id}/apply`, { confirmUnread: false, unitDecisions });
    assert.equal(applied.status, 200);
    assert.deepEqual(applied.body.movements.map((movement: { productSku: string; quantity: number }) => [movement.productSku, movement.quantity]), [["CEL-X", -1]]);
    assert.equal(state.products.find((product) => product.id === "prod-phone")?.stock, 1);
  });

  it("lets any user read and preview, but opening, applying and cancelling need manual_adjustment", async () => {
    const manager = await fx.signIn(MANAGER);
    const cashier = await fx.signIn(CASHIER);
    assert.equal((await send(cashier, "POST", "/stock-counts", {})).status, 403);
    const id = await open(manager);
    assert.equal((await read(cashier, id, "CAF-500", 2)).status, 201);
    assert.equal((await send(cashier, "GET", `/stock-counts/${id}/preview`)).status, 200);
    assert.equal((await send(cashier, "POST", `/stock-counts/${id}/apply`, { confirmUnread: true, unitDecisions: [] })).status, 403);
    assert.equal((await send(cashier, "POST", `/stock-counts/${id}/cancel`)).status, 403);
    assert.equal((await send(cashier, "DELETE", `/stock-counts/${id}/reads/last`)).status, 204);
    assert.equal((await send(manager, "POST", `/stock-counts/${id}/cancel`)).status, 204);
    const list = (await send(cashier, "GET", "/stock-counts")).body;
    assert.deepEqual([list.total, list.data[0].status, list.data[0].categoryName, list.data[0].readCount], [1, "cancelled", null, 0]);
  });
});
