import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";

describe("cash-register sessions", () => {
  const fx = useStub();

  const post = async (session: LoginResponse, path: string, body: unknown) => {
    const res = await fx.callAs(session, path, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });
    return { status: res.status, body: (await res.json()) as Record<string, unknown> };
  };
  const get = async (session: LoginResponse, path: string) => {
    const res = await fx.callAs(session, path);
    return { status: res.status, body: (await res.json()) as any };
  };

  it("suggests nothing before the first closing, then the change left in the drawer", async () => {
    const cashier = await fx.signIn(CASHIER);
    assert.deepEqual((await get(cashier, "/cash-register/current")).body, {
      requireOpenCashRegister: false,
      cashRegisterPerUser: false,
      session: null,
      suggestedOpeningChange: null,
    });
    const opened = await post(cashier, "/cash-register/sessions", { openingChange: 100, shift: "manhã" });
    assert.equal(opened.status, 201);
    assert.equal(opened.body.number, 1);
    assert.equal((await post(cashier, "/cash-register/sessions", { openingChange: 0 })).status, 409);

    const current = (await get(cashier, "/cash-register/current")).body;
    assert.equal(current.session.openedByName, "Carla Dias");
    assert.equal(current.session.shift, "manhã");

    await post(cashier, `/cash-register/sessions/${opened.body.id}/close`, { counts: [], closingChange: 150 });
    const after = (await get(cashier, "/cash-register/current")).body;
    assert.equal(after.session, null);
    assert.equal(after.suggestedOpeningChange, 150);
    assert.equal((await post(cashier, "/cash-register/sessions", { openingChange: 150 })).body.number, 2);
  });

  it("expects cash = sales net of change + opening change + supplies - withdrawals, other methods = sales", async () => {
    const admin = await fx.signIn(ADMIN);
    const { body: opened } = await post(admin, "/cash-register/sessions", { openingChange: 100 });
    const sessionId = opened.id as string;
    const sales = [
      // Cash 50 for a 40,00 sale: 10,00 went back as change.
      { id: "s-1", total: 40, discount: 0, subtotal: 40, payments: [{ method: "dinheiro", amount: 50 }] },
      { id: "s-2", total: 100, discount: 5, subtotal: 105, payments: [{ method: "pix", amount: 60 }, { method: "dinheiro", amount: "40" }] },
      { id: "s-3", total: 30, discount: 0, subtotal: 30, payments: [{ method: "credito", amount: 30 }], status: "cancelada" },
    ];
    fx.stub.state.sales = sales.map((sale) => ({
      storeId: "store-1",
      status: "autorizada",
      date: new Date().toISOString(),
      nfceNumber: null,
      operator: "admin@loja.test",
      cashRegisterSessionId: sessionId,
      ...sale,
    })) as never;
    assert.equal((await post(admin, `/cash-register/sessions/${sessionId}/movements`, { kind: "suprimento", amount: 20, idempotencyKey: "k-1" })).status, 201);
    assert.equal((await post(admin, `/cash-register/sessions/${sessionId}/movements`, { kind: "sangria", amount: 70, note: "cofre", idempotencyKey: "k-2" })).status, 201);
    // The same key again is the same withdrawal, answered again and recorded once.
    assert.equal((await post(admin, `/cash-register/sessions/${sessionId}/movements`, { kind: "sangria", amount: 70, note: "cofre", idempotencyKey: "k-2" })).status, 201);

    const open = (await get(admin, `/cash-register/sessions/${sessionId}`)).body;
    const expected = Object.fromEntries(open.lines.map((line: any) => [line.method, line.expected]));
    assert.deepEqual(expected, { dinheiro: 130, pix: 60, debito: 0, credito: 0, credito_parcelado: 0 });
    assert.equal(open.lines[0].counted, null);
    assert.equal(open.movements.length, 2);
    assert.deepEqual(open.totals, { salesCount: 2, sales: 140, suprimentos: 20, sangrias: 70, discounts: 5, difference: null });
    assert.deepEqual(open.discounts.map((entry: any) => entry.saleId), ["s-2"]);

    await post(admin, `/cash-register/sessions/${sessionId}/close`, { counts: [{ method: "dinheiro", countedAmount: 129.5 }, { method: "pix", countedAmount: 60 }], closingChange: 100 });
    const closed = (await get(admin, `/cash-register/sessions/${sessionId}`)).body;
    assert.equal(closed.lines[0].difference, -0.5);
    assert.equal(closed.totals.difference, -0.5);
    assert.equal(closed.session.closedByName, "Ana Souza");
    const list = (await get(admin, "/cash-register/sessions?status=closed")).body;
    assert.equal(list.total, 1);
    assert.equal(list.data[0].difference, -0.5);
  });

  it("refuses what a real server refuses", async () => {
    const cashier = await fx.signIn(CASHIER);
    const { body: opened } = await post(cashier, "/cash-register/sessions", { openingChange: 0 });
    const movements = `/cash-register/sessions/${opened.id}/movements`;
    const cases: Array<[unknown, number, string]> = [
      [{ kind: "sangria", amount: 0, idempotencyKey: "a" }, 422, "Informe um valor maior que zero."],
      [{ kind: "sangria", amount: 50, idempotencyKey: "b" }, 422, "Informe o motivo da sangria."],
      [{ kind: "outro", amount: 50, idempotencyKey: "c" }, 400, "Tipo de movimento inválido."],
    ];
    for (const [body, status, message] of cases) {
      const res = await post(cashier, movements, body);
      assert.equal(res.status, status);
      assert.equal(res.body.message, message);
    }
    assert.equal((await post(cashier, movements, { kind: "suprimento", amount: 5, idempotencyKey: "d" })).status, 201);

    fx.stub.control.setPermission("cash_register_operate", false);
    assert.equal((await post(cashier, movements, { kind: "suprimento", amount: 5, idempotencyKey: "e" })).status, 403);
    fx.stub.control.setPermission("cash_register_view", false);
    assert.equal((await get(cashier, "/cash-register/sessions")).status, 403);
    assert.equal((await get(cashier, "/cash-register/current")).status, 200);
  });

  it("with a register per user, each user sees and opens an own session", async () => {
    fx.stub.state.stores[0]!.cashRegisterPerUser = true;
    const cashier = await fx.signIn(CASHIER);
    const admin = await fx.signIn(ADMIN);
    await post(admin, "/cash-register/sessions", { openingChange: 10 });
    assert.equal((await get(cashier, "/cash-register/current")).body.session, null);
    assert.equal((await post(cashier, "/cash-register/sessions", { openingChange: 20 })).status, 201);
    assert.equal((await get(cashier, "/cash-register/current")).body.session.openingChange, 20);
  });
});

describe("counter sales", () => {
  const fx = useStub();
  const sale = (overrides: Record<string, unknown> = {}) => ({
    items: [{ productId: "prod-4", quantity: 1, unitPrice: 100 }],
    payments: [{ method: "dinheiro", amount: 100 }],
    discount: 0,
    emitNFCe: false,
    ...overrides,
  });
  const postSale = async (email: string, body: unknown, key?: string) => {
    const headers: Record<string, string> = { "Content-Type": "application/json" };
    if (key) headers["Idempotency-Key"] = key;
    const res = await fx.callAs(await fx.signIn(email), "/sales", { method: "POST", headers, body: JSON.stringify(body) });
    return { status: res.status, body: (await res.json()) as any };
  };

  it("a store that sells only with an open register refuses with 422 until one is opened, then files the sale under it", async () => {
    fx.stub.state.stores[0]!.requireOpenCashRegister = true;
    const before = fx.stub.state.sales.length;
    const refused = await postSale(CASHIER, sale());
    assert.equal(refused.status, 422);
    assert.equal(fx.stub.state.sales.length, before);
    const cashier = await fx.signIn(CASHIER);
    const res = await fx.callAs(cashier, "/cash-register/sessions", { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify({ openingChange: 50 }) });
    const { id } = (await res.json()) as { id: string };
    assert.equal((await postSale(CASHIER, sale())).status, 201);
    assert.equal(fx.stub.state.sales.length, before + 1);
    assert.equal(fx.stub.state.sales.at(-1)!.cashRegisterSessionId, id);
    const report = (await (await fx.callAs(cashier, `/cash-register/sessions/${id}`)).json()) as any;
    assert.equal(report.lines[0].expected, 150);
  });

  it("the seller's discount limit binds cashiers; managers may authorise more", async () => {
    fx.stub.state.users.find((user) => user.email === CASHIER)!.maxDiscountPercent = 10;
    const within = sale({ discount: 10, payments: [{ method: "pix", amount: 90 }] });
    const over = sale({ discount: 10.01, payments: [{ method: "pix", amount: 89.99 }] });
    assert.equal((await postSale(CASHIER, within)).status, 201);
    const refused = await postSale(CASHIER, over);
    assert.equal(refused.status, 403);
    assert.equal(refused.body.message, "Desconto acima do limite de 10% de Carla Dias.");
    assert.equal((await postSale(ADMIN, { ...over, sellerUserId: "user-cashier" })).status, 201);
  });

  it("the same idempotency key records one sale, however often it is sent", async () => {
    const before = fx.stub.state.sales.length;
    const first = await postSale(CASHIER, sale(), "venda-1");
    const again = await postSale(CASHIER, sale(), "venda-1");
    assert.equal(first.status, 201);
    assert.equal(again.status, 201);
    assert.equal(again.body.sale.id, first.body.sale.id);
    assert.equal(fx.stub.state.sales.length, before + 1);
  });

  it("cancelling a recorded sale needs cancel_sale", async () => {
    const { body } = await postSale(CASHIER, sale());
    const cancel = async (email: string) => (await fx.callAs(await fx.signIn(email), `/sales/${body.sale.id}/cancel`, { method: "POST" })).status;
    assert.equal(await cancel(CASHIER), 403);
    assert.equal(await cancel(MANAGER), 200);
  });
});

describe("serialized units at the counter", () => {
  const fx = useStub();

  it("a unit is sold once and leaves the available list", async () => {
    const state = fx.stub.state;
    state.products.push({ ...state.products[0]!, id: "prod-phone", name: "Celular", trackingType: "serialized", stock: 2, barcode: "7890000000001" });
    state.catalogue.items.push(
      { id: "unit-1", storeId: "store-1", productId: "prod-phone", status: "available", cost: null, createdAt: "2026-01-01T00:00:00.000Z", attributeValues: [{ attributeId: "attr-3", value: "SN-001" }] },
      { id: "unit-2", storeId: "store-1", productId: "prod-phone", status: "available", cost: null, createdAt: "2026-01-01T00:00:00.000Z", attributeValues: [{ attributeId: "attr-3", value: "SN-002" }] },
    );
    const session = await fx.signIn(CASHIER);
    const body = { items: [{ productId: "prod-phone", quantity: 1, unitPrice: 18.9, itemId: "unit-1" }], payments: [{ method: "pix", amount: 18.9 }], discount: 0, emitNFCe: false };
    const post = () => fx.callAs(session, "/sales", { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });
    assert.equal((await post()).status, 201);
    assert.equal((await post()).status, 409);
    const available = (await (await fx.callAs(session, "/products/prod-phone/items?status=available")).json()) as { data: { id: string }[] };
    assert.deepEqual(available.data.map((unit) => unit.id), ["unit-2"]);
  });
});
