import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { addMonthsToDate, splitFirst } from "../src/purchases/payables.js";
import { allPurchasePayables, CASHIER, MANAGER, useStub } from "./support.js";
import { purchasePayables } from "../src/finance/purchase-titles.js";
import { shopDayPlus, shopToday } from "../src/shop-day.js";

describe("purchases and suppliers", () => {
  const fx = useStub();

  const send = async (session: LoginResponse, method: string, path: string, body?: unknown, headers: Record<string, string> = {}) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json", ...headers }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, headers: res.headers, body: text === "" ? null : JSON.parse(text) };
  };
  const purchaseBody = (overrides: Record<string, unknown> = {}) => ({
    supplierId: "sup-1",
    documentNumber: "4512",
    issueDate: "2026-01-31",
    dueDate: "2026-01-31",
    installments: 3,
    items: [
      { productId: "prod-1", quantity: 1, unitCost: 50 },
      { productId: "prod-4", quantity: 2, unitCost: 25.005 },
    ],
    ...overrides,
  });
  const payablesOf = (purchaseId: string) => purchasePayables(fx.stub.state, purchaseId);

  it("splits the purchase's total in centavos, the odd centavo to the first payable, monthly from the due date", async () => {
    const manager = await fx.signIn(MANAGER);
    // 50,00 + 2 × 25,005 (50,01) = 100,01 in three parts.
    const created = await send(manager, "POST", "/finance/purchases", purchaseBody());
    assert.equal(created.status, 201);
    assert.equal(created.body.total, 100.01);
    assert.deepEqual(
      payablesOf(created.body.id).map(({ amount, dueDate, installment }) => ({ amount, dueDate, installment })),
      [
        { amount: 33.35, dueDate: "2026-01-31", installment: 1 },
        { amount: 33.33, dueDate: "2026-02-28", installment: 2 },
        { amount: 33.33, dueDate: "2026-03-31", installment: 3 },
      ],
    );
    const stock = (id: string) => fx.stub.state.products.find((product) => product.id === id)?.stock;
    assert.deepEqual([stock("prod-1"), stock("prod-4")], [41, 27]);
    const movements = (await send(manager, "GET", "/inventory/movements?type=entrada")).body.data;
    assert.deepEqual(
      movements.map((movement: Record<string, unknown>) => [movement.productSku, movement.quantity, movement.cost, movement.nfNumber, movement.supplier, movement.operator]),
      [["PIL-AA2", 2, 25.005, "4512", "Distribuidora Central", "Gabriel Lima"], ["CAF-500", 1, 50, "4512", "Distribuidora Central", "Gabriel Lima"]],
    );
  });

  it("books the payables as a supplier's payable title that the accounts, the month and the due-soon list show and that settles", async () => {
    const manager = await fx.signIn(MANAGER);
    assert.equal((await send(manager, "POST", "/finance/setup", { openingBalance: 0, backfillSales: false })).status, 204);
    const today = shopToday();
    const created = await send(manager, "POST", "/finance/purchases", purchaseBody({ issueDate: today, dueDate: today }), { "Idempotency-Key": "purchase-titles-1" });
    assert.equal(created.status, 201);
    const title = fx.stub.state.finance.titles.find((candidate) => candidate.purchaseId === created.body.id)!;
    assert.deepEqual(
      [title.direction, title.partyType, title.supplierId, title.categoryId, title.date, title.documentType],
      ["payable", "supplier", "sup-1", "cat-out-suppliers", today, "nota_fiscal"],
    );
    const rows = (await send(manager, "GET", "/finance/installments?direction=payable")).body;
    assert.equal(rows.total, 3);
    assert.deepEqual(
      rows.data.map((row: Record<string, unknown>) => [row.description, row.partyType, row.partyId, row.partyName, row.number, row.installmentCount, row.amount, row.status]),
      [1, 2, 3].map((number) => ["Compra NF 4512 — Distribuidora Central", "supplier", "sup-1", "Distribuidora Central", number, 3, number === 1 ? 33.35 : 33.33, "open"]),
    );
    const dueSoon = (await send(manager, "GET", `/finance/installments?pending=true&dueTo=${shopDayPlus(7)}`)).body.data;
    assert.ok(dueSoon.some((row: { id: string }) => row.id === rows.data[0].id));
    const month = (await send(manager, "GET", "/finance/summary")).body;
    assert.deepEqual([month.toPay, month.payableDueThisWeekCount], [33.35, 1]);

    const settled = await send(manager, "POST", "/finance/settlements", { cashAccountId: "acc-caixa", settledAt: today, allocations: [{ installmentId: rows.data[0].id, amount: 33.35 }], idempotencyKey: "settle-purchase-1" });
    assert.equal(settled.status, 201);
    const after = (await send(manager, "GET", "/finance/summary")).body;
    assert.deepEqual([after.toPay, after.outMonth, after.balance], [0, 33.35, -33.35]);
    assert.deepEqual(payablesOf(created.body.id).map((payable) => payable.titleId), [title.id, title.id, title.id]);
  });

  it("splits in whole centavos that always add up to the total", () => {
    const cases: Array<[total: number, parts: number, expected: number[]]> = [
      [10000, 3, [3334, 3333, 3333]],
      [10001, 3, [3335, 3333, 3333]],
      [1, 2, [1, 0]],
      [999, 1, [999]],
    ];
    for (const [total, parts, expected] of cases) assert.deepEqual(splitFirst(total, parts), expected, `${total} into ${parts}`);
    assert.equal(addMonthsToDate("2024-01-30", 1), "2024-02-29");
    assert.equal(addMonthsToDate("2026-11-15", 2), "2027-01-15");
  });

  it("records a purchase retried with the same key once and answers the first result again", async () => {
    const manager = await fx.signIn(MANAGER);
    const key = { "Idempotency-Key": "purchase-retry-1" };
    const first = await send(manager, "POST", "/finance/purchases", purchaseBody({ supplierId: undefined, supplierName: "Fornecedor Novo" }), key);
    const retry = await send(manager, "POST", "/finance/purchases", purchaseBody({ supplierId: undefined, supplierName: "Fornecedor Novo" }), key);
    assert.equal(retry.status, 201);
    assert.equal(retry.headers.get("Idempotent-Replayed"), "true");
    assert.equal(retry.body.id, first.body.id);
    assert.equal(fx.stub.state.purchasing.purchases.length, 1);
    assert.equal(allPurchasePayables(fx.stub.state).length, 3);
    assert.equal(fx.stub.state.purchasing.suppliers.filter((supplier) => supplier.name === "Fornecedor Novo").length, 1);
    assert.equal(fx.stub.state.products.find((product) => product.id === "prod-1")?.stock, 41);
    // The same key for another purchase is a client fault, not a second purchase.
    assert.equal((await send(manager, "POST", "/finance/purchases", purchaseBody({ installments: 1 }), key)).status, 422);
  });

  it("refuses a purchase without exactly one supplier, with a bad line or an unknown supplier, writing nothing", async () => {
    const manager = await fx.signIn(MANAGER);
    const refusals: Array<[overrides: Record<string, unknown>, status: number]> = [
      [{ supplierId: undefined }, 422],
      [{ supplierName: "Outro" }, 422],
      [{ items: [{ productId: "prod-1", quantity: 0, unitCost: 1 }] }, 422],
      [{ items: [] }, 422],
      [{ installments: 0 }, 422],
      [{ dueDate: "2026-02-30" }, 422],
      [{ supplierId: "sup-x" }, 404],
      [{ items: [{ productId: "prod-x", quantity: 1, unitCost: 1 }] }, 404],
    ];
    for (const [overrides, status] of refusals) {
      assert.equal((await send(manager, "POST", "/finance/purchases", purchaseBody(overrides))).status, status, JSON.stringify(overrides));
    }
    assert.deepEqual([fx.stub.state.purchasing.purchases.length, allPurchasePayables(fx.stub.state).length, fx.stub.state.purchasing.suppliers.length], [0, 0, 2]);
  });

  it("lets a cashier register with finance_register and read the history only with finance_view", async () => {
    const cashier = await fx.signIn(CASHIER);
    assert.equal((await send(cashier, "POST", "/finance/purchases", purchaseBody())).status, 403);
    fx.stub.control.setPermission("finance_register", true);
    assert.equal((await send(cashier, "POST", "/finance/purchases", purchaseBody())).status, 201);
    assert.equal((await send(cashier, "GET", "/finance/suppliers?perPage=50")).status, 200);
    assert.equal((await send(cashier, "GET", "/finance/purchases")).status, 403);
    fx.stub.control.setPermission("finance_view", true);
    const list = await send(cashier, "GET", "/finance/purchases?search=4512");
    assert.equal(list.body.total, 1);
    assert.equal(list.body.data[0].supplierName, "Distribuidora Central");
    assert.equal(list.body.data[0].items.length, 2);
  });

  it("creates suppliers with a CPF or CNPJ or none, finds them by name, and deactivates on delete", async () => {
    const manager = await fx.signIn(MANAGER);
    const created = await send(manager, "POST", "/finance/suppliers", { name: "Laticínios Serra", document: "11.222.333/0001-81" });
    assert.deepEqual({ ...created.body, id: undefined }, { id: undefined, name: "Laticínios Serra", document: "11222333000181", active: true });
    assert.equal((await send(manager, "POST", "/finance/suppliers", { name: "Sem doc", document: "123" })).status, 422);
    assert.equal((await send(manager, "GET", "/finance/suppliers?search=laticinios")).body.total, 1);
    assert.equal((await send(manager, "DELETE", `/finance/suppliers/${created.body.id}`)).status, 204);
    assert.equal(fx.stub.state.purchasing.suppliers.find((supplier) => supplier.id === created.body.id)?.active, false);
  });
});
