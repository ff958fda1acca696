import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { CASH_REQUIRED_MESSAGE } from "../src/cash-register/sessions.js";
import type { ServiceOrderStatus } from "../src/service-orders/records.js";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";
import { shopToday } from "../src/shop-day.js";

type Json = Record<string, any>;

const jsonInit = (method: string, body: unknown, headers: Record<string, string> = {}): RequestInit => ({
  method,
  headers: { "Content-Type": "application/json", ...headers },
  body: JSON.stringify(body),
});

const ORDER_FIELDS = [
  "id", "number", "status", "quoteId", "quoteNumber", "customer", "asset", "extraFields", "openedAt", "deliveredAt", "saleId", "notes",
  "estimatedLaborTotal", "estimatedPartsTotal", "estimatedTotal", "laborTotal", "partsTotal", "total", "items",
];
const ITEM_FIELDS = ["id", "productId", "description", "kind", "quantity", "unitPrice", "consumedAt", "source", "position"];

describe("service orders", () => {
  const fx = useStub();
  const order = (id: string) => fx.stub.state.serviceOrders.find((candidate) => candidate.id === id)!;
  const stockOf = (productId: string) => fx.stub.state.products.find((product) => product.id === productId)!.stock;
  const send = async (session: LoginResponse, method: string, path: string, body?: unknown, headers?: Record<string, string>) => {
    const res = await fx.callAs(session, path, body === undefined ? { method } : jsonInit(method, body, headers));
    return { status: res.status, body: (await res.json()) as Json };
  };
  const enable = (permissionKey: string) => {
    fx.stub.state.stores[0]!.permissions.find((setting) => setting.permissionKey === permissionKey)!.enabled = true;
  };

  it("answers every field of the order and its lines, and filters the list by status and quote", async () => {
    const admin = await fx.signIn(ADMIN);
    const one = await send(admin, "GET", "/service-orders/os-1");
    assert.deepEqual(ORDER_FIELDS.filter((field) => !(field in one.body)), []);
    assert.deepEqual(ITEM_FIELDS.filter((field) => !(field in one.body.items[0])), []);
    assert.equal("unitCost" in one.body.items[0], false);

    const cases: Array<[query: string, ids: string[]]> = [
      ["", ["os-3", "os-2", "os-1"]],
      ["?status=pronta", ["os-2"]],
      ["?quoteId=quote-os-1&perPage=1", ["os-1"]],
    ];
    for (const [query, ids] of cases) {
      const list = await send(admin, "GET", "/service-orders" + query);
      assert.deepEqual(list.body.data.map((o: Json) => o.id), ids, query);
      assert.equal(list.body.total, ids.length, query);
    }
    assert.equal((await send(admin, "GET", "/service-orders?status=fechada")).status, 400);
    assert.deepEqual(await send(admin, "GET", "/service-orders/nada"), { status: 404, body: { message: "Ordem de serviço não encontrada." } });
  });

  it("performs the status table and refuses every other move with 409", async () => {
    const admin = await fx.signIn(ADMIN);
    const statuses: ServiceOrderStatus[] = ["aberta", "em_execucao", "pronta", "entregue", "cancelada"];
    const allowed = new Set(["aberta>em_execucao", "aberta>cancelada", "em_execucao>pronta", "em_execucao>cancelada", "pronta>entregue", "pronta>em_execucao", "pronta>cancelada"]);
    for (const from of statuses) {
      for (const to of statuses) {
        order("os-1").status = from;
        const res = await send(admin, "POST", "/service-orders/os-1/status", { status: to });
        const move = `${from}>${to}`;
        assert.equal(res.status, allowed.has(move) ? 200 : 409, move);
        assert.equal(order("os-1").status, allowed.has(move) ? to : from, move);
      }
    }
    assert.equal((await send(admin, "POST", "/service-orders/os-1/status", { status: "fechada" })).status, 422);
  });

  it("refuses what the user may not do, by permission", async () => {
    const cashier = await fx.signIn(CASHIER);
    const refused = { message: "Você não tem permissão para esta ação." };
    const executing: Array<[method: string, path: string, body: unknown]> = [
      ["POST", "/service-orders/os-1/status", { status: "em_execucao" }],
      ["POST", "/service-orders/os-1/consume", { itemId: "os-1-item-2", quantity: 1, unitCost: null }],
      ["PATCH", "/service-orders/os-1", { items: [] }],
    ];
    for (const [method, path, body] of executing) assert.deepEqual(await send(cashier, method, path, body), { status: 403, body: refused }, path);
    const bill = { payments: [{ method: "pix", amount: 72 }] };
    order("os-2").items[0]!.productId = "prod-6";
    assert.deepEqual(await send(cashier, "POST", "/service-orders/os-2/bill", bill), { status: 403, body: refused });
    assert.deepEqual(await send(cashier, "GET", "/service-orders/report?from=2026-12-01&to=2026-12-31"), { status: 403, body: refused });
    assert.equal(order("os-1").status, "aberta");

    enable("service_order_execute");
    assert.equal((await send(cashier, "POST", "/service-orders/os-1/status", { status: "em_execucao" })).status, 200);
    assert.equal((await send(cashier, "POST", "/service-orders/os-2/bill", bill)).status, 403, "executing does not allow billing");
    enable("service_order_bill");
    assert.equal((await send(cashier, "POST", "/service-orders/os-2/bill", bill)).status, 200);
  });

  it("takes consumed parts from stock at once and gives them back when the order is cancelled", async () => {
    const manager = await fx.signIn(MANAGER);
    const before = stockOf("prod-4");
    const planned = await send(manager, "POST", "/service-orders/os-1/consume", { itemId: "os-1-item-2", quantity: 1.5, unitCost: null });
    assert.equal(planned.status, 200);
    const part = planned.body.items.find((line: Json) => line.id === "os-1-item-2");
    assert.equal(part.quantity, 1.5);
    assert.notEqual(part.consumedAt, null);
    assert.equal(planned.body.partsTotal, 18);
    assert.equal(order("os-1").items[1]!.unitCost, 6.8, "a null cost takes the catalogue's cost of today");
    assert.equal(stockOf("prod-4"), before - 1.5);

    const again = await send(manager, "POST", "/service-orders/os-1/consume", { itemId: "os-1-item-2", quantity: 1, unitCost: null });
    assert.equal(again.status, 409);

    const extra = await send(manager, "POST", "/service-orders/os-1/consume", { productId: "prod-1", quantity: 2, unitPrice: 20 });
    const material = extra.body.items.at(-1);
    assert.deepEqual([material.description, material.kind, material.source, material.unitPrice, material.consumedAt !== null], ["Café Torrado 500 g", "part", "added", 20, true]);
    assert.equal(stockOf("prod-1"), 38);

    const cases: Array<[body: unknown, status: number]> = [
      [{ itemId: "os-1-item-1", quantity: 1, unitCost: null }, 422],
      [{ productId: "prod-1", quantity: 0.0001, unitPrice: 1 }, 422],
      [{ productId: "prod-6", quantity: 1, unitPrice: 1 }, 422],
      [{ productId: "nada", quantity: 1, unitPrice: 1 }, 422],
    ];
    for (const [body, status] of cases) assert.equal((await send(manager, "POST", "/service-orders/os-1/consume", body)).status, status, JSON.stringify(body));

    assert.equal((await send(manager, "POST", "/service-orders/os-1/status", { status: "cancelada" })).status, 200);
    assert.equal(stockOf("prod-4"), before);
    assert.equal(stockOf("prod-1"), 40);
    const statement = fx.stub.state.stockMovements
      .filter((movement) => movement.sourceId === "os-1")
      .map(({ productId, type, quantity, cost, reason, operator }) => [productId, type, quantity, cost, reason, operator]);
    assert.deepEqual(statement, [
      ["prod-4", "saida", 1.5, 6.8, "Consumo em OS", "Gabriel Lima"],
      ["prod-1", "saida", 2, 11.4, "Consumo em OS", "Gabriel Lima"],
      ["prod-4", "entrada", 1.5, 6.8, "Cancelamento de OS", "Gabriel Lima"],
      ["prod-1", "entrada", 2, 11.4, "Cancelamento de OS", "Gabriel Lima"],
    ]);
    const closed = await send(manager, "POST", "/service-orders/os-1/consume", { productId: "prod-1", quantity: 1, unitPrice: 1 });
    assert.equal(closed.status, 409);
  });

  it("keeps the lines the update sends, removes the unconsumed ones it leaves out and never touches a consumed one", async () => {
    const manager = await fx.signIn(MANAGER);
    await send(manager, "POST", "/service-orders/os-1/consume", { productId: "prod-1", quantity: 1, unitPrice: 20 });
    const consumedId = order("os-1").items.at(-1)!.id;
    const res = await send(manager, "PATCH", "/service-orders/os-1", {
      items: [{ id: "os-1-item-1", productId: "prod-6", description: "Entrega expressa", kind: "service", quantity: 2, unitPrice: 10 }, { description: "Limpeza", kind: "service", quantity: 1, unitPrice: 15 }],
    });
    assert.equal(res.status, 200);
    assert.deepEqual(
      res.body.items.map((line: Json) => [line.id === consumedId ? "consumed" : line.description, line.source, line.position]),
      [["consumed", "added", 1], ["Entrega expressa", "quote", 2], ["Limpeza", "added", 3]],
    );
    assert.deepEqual([res.body.laborTotal, res.body.partsTotal, res.body.total, res.body.estimatedTotal], [35, 20, 55, 32]);

    const refused: Array<[body: unknown, status: number]> = [
      [{ items: [{ id: consumedId, description: "x", kind: "part", quantity: 1, unitPrice: 1 }] }, 422],
      [{ items: [{ description: " ", kind: "service", quantity: 1, unitPrice: 1 }] }, 422],
      [{ items: [{ description: "x", kind: "outro", quantity: 1, unitPrice: 1 }] }, 422],
      [{}, 400],
    ];
    for (const [body, status] of refused) assert.equal((await send(manager, "PATCH", "/service-orders/os-1", body)).status, status, JSON.stringify(body));
    order("os-1").status = "pronta";
    assert.equal((await send(manager, "PATCH", "/service-orders/os-1", { items: [] })).status, 409);
  });

  it("bills a ready order into a sale of the realised total without moving stock again, then offers only delivery", async () => {
    const admin = await fx.signIn(ADMIN);
    const loose = await send(admin, "POST", "/service-orders/os-2/bill", { payments: [{ method: "pix", amount: 72 }] });
    assert.deepEqual(loose, { status: 422, body: { message: "Item avulso não vira venda: troque Conserto da balança por um item do catálogo para faturar." } });

    order("os-2").items[0]!.productId = "prod-6";
    const stock = stockOf("prod-4");
    const wrong: unknown[] = [{ payments: [{ method: "pix", amount: 70 }] }, { payments: [{ method: "cheque", amount: 72 }] }, { payments: [] }];
    for (const body of wrong) assert.equal((await send(admin, "POST", "/service-orders/os-2/bill", body)).status, 422, JSON.stringify(body));

    const opened = await send(admin, "POST", "/cash-register/sessions", { openingChange: 50 });
    assert.equal(opened.status, 201);
    const key = { "Idempotency-Key": "bill-os-2" };
    const billed = await send(admin, "POST", "/service-orders/os-2/bill", { payments: [{ method: "debito", amount: 72 }] }, key);
    assert.equal(billed.status, 200);
    const replay = await send(admin, "POST", "/service-orders/os-2/bill", { payments: [{ method: "debito", amount: 72 }] }, key);
    assert.equal(replay.body.saleId, billed.body.saleId);
    const sales = fx.stub.state.sales.filter((sale) => sale.id === billed.body.saleId);
    assert.equal(sales.length, 1);
    assert.deepEqual([sales[0]!.total, sales[0]!.customerId, sales[0]!.items.length, sales[0]!.paymentMethod], [72, "cust-3", 2, "debito"]);
    assert.equal(sales[0]!.cashRegisterSessionId, opened.body.id, "the till's closing counts the bill");
    assert.equal(stockOf("prod-4"), stock);

    assert.equal((await send(admin, "POST", "/service-orders/os-2/bill", { payments: [{ method: "pix", amount: 72 }] })).status, 409);
    for (const status of ["em_execucao", "cancelada"]) {
      assert.equal((await send(admin, "POST", "/service-orders/os-2/status", { status })).status, 409, status);
    }
    const delivered = await send(admin, "POST", "/service-orders/os-2/status", { status: "entregue" });
    assert.equal(delivered.body.status, "entregue");
    assert.notEqual(delivered.body.deliveredAt, null);
    assert.equal((await send(admin, "POST", "/service-orders/os-1/bill", { payments: [{ method: "pix", amount: 32 }] })).status, 409, "an open order is not billable");
  });

  it("bills only with an open register where the store sells only so, and its sale cancelled gives back no part", async () => {
    const admin = await fx.signIn(ADMIN);
    fx.stub.state.stores[0]!.requireOpenCashRegister = true;
    order("os-2").items[0]!.productId = "prod-6";
    const bill = () => send(admin, "POST", "/service-orders/os-2/bill", { payments: [{ method: "pix", amount: 72 }] });
    const sales = fx.stub.state.sales.length;
    assert.deepEqual(await bill(), { status: 422, body: { message: CASH_REQUIRED_MESSAGE } });
    assert.deepEqual([fx.stub.state.sales.length, order("os-2").saleId], [sales, null]);

    assert.equal((await send(admin, "POST", "/cash-register/sessions", { openingChange: 50 })).status, 201);
    const billed = await bill();
    assert.equal(billed.status, 200);
    const stock = stockOf("prod-4");
    const movements = fx.stub.state.stockMovements.length;
    const cancelled = await send(admin, "POST", `/sales/${billed.body.saleId}/cancel`);
    assert.deepEqual([cancelled.status, cancelled.body.status], [200, "cancelada"]);
    assert.deepEqual([stockOf("prod-4"), fx.stub.state.stockMovements.length], [stock, movements], "the parts left at consumption, not with the sale");
  });

  it("reports the delivered orders of the period with costs, margin and the lines of unknown cost", async () => {
    const manager = await fx.signIn(MANAGER);
    const today = shopToday();
    const report = await send(manager, "GET", `/service-orders/report?from=${today.slice(0, 8)}01&to=${today}`);
    assert.equal(report.status, 200);
    assert.deepEqual(report.body.lines, [
      { id: "os-3", number: 3, deliveredAt: order("os-3").deliveredAt, customerName: null, revenue: 20, billed: false, partsCost: 6.8, laborCost: 0, margin: 13.2, unknownCostLines: 1 },
    ]);
    assert.deepEqual(report.body.totals, { revenue: 20, partsCost: 6.8, laborCost: 0, margin: 13.2 });
    const empty = await send(manager, "GET", "/service-orders/report?from=2020-01-01&to=2020-01-31");
    assert.deepEqual(empty.body.lines, []);
    assert.equal((await send(manager, "GET", "/service-orders/report?from=2026-12-01")).status, 400);
  });

  it("opens an order from an approved quote with the next number, its lines planned and no stock taken", async () => {
    const admin = await fx.signIn(ADMIN);
    const items = [
      { productId: "prod-6", description: "Entrega em domicílio", quantity: 1, unitPrice: 8, kind: "service" },
      { productId: "prod-4", description: "Pilha Alcalina AA (par)", quantity: 3, unitPrice: 12, kind: "part" },
    ];
    const input = { items, customerId: "cust-1", assetId: null, discount: 4, sellerUserId: "user-admin", validUntil: "2099-12-31", deliveryTime: "", paymentTerms: "", notes: "", extraFields: [] };
    const quote = (await send(admin, "POST", "/quotes", input)).body;
    for (const step of ["send", "approve"]) assert.equal((await send(admin, "POST", `/quotes/${quote.id}/${step}`)).status, 200, step);
    const stock = stockOf("prod-4");

    const opened = await send(admin, "POST", "/service-orders", { quoteId: quote.id }, { "Idempotency-Key": "open-1" });
    assert.equal(opened.status, 201);
    const { body } = opened;
    assert.deepEqual([body.number, body.status, body.saleId, body.customer.name], [4, "aberta", null, "João da Silva"]);
    assert.deepEqual([body.estimatedLaborTotal, body.estimatedPartsTotal, body.estimatedTotal], [8, 36, 40]);
    assert.deepEqual([body.laborTotal, body.partsTotal, body.total], [8, 0, 4], "a planned part is not realised; the discount stays");
    assert.deepEqual(body.items.map((line: Json) => [line.description, line.consumedAt, line.source !== "added"]), [["Entrega em domicílio", null, true], ["Pilha Alcalina AA (par)", null, true]]);
    assert.equal(stockOf("prod-4"), stock);
    const replay = await send(admin, "POST", "/service-orders", { quoteId: quote.id }, { "Idempotency-Key": "open-1" });
    assert.equal(replay.body.id, body.id, "a retried opening opens one order");
    assert.equal(fx.stub.state.serviceOrders.filter((order) => order.quoteId === quote.id).length, 1);
  });

  it("answers 404 when the order is opened from a quote the store does not have", async () => {
    const admin = await fx.signIn(ADMIN);
    assert.deepEqual(await send(admin, "POST", "/service-orders", { quoteId: "nenhum" }), { status: 404, body: { message: "Orçamento não encontrado." } });
    assert.equal((await send(admin, "POST", "/service-orders", {})).status, 422);
  });
});
