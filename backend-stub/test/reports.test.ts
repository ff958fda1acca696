import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import type { StubSale } from "../src/sales/records.js";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";

type Json = Record<string, any>;

describe("reports", () => {
  const fx = useStub();
  const get = async (session: LoginResponse, path: string) => {
    const res = await fx.callAs(session, path);
    return { status: res.status, body: (await res.json()) as Json };
  };
  // Only the sales a test places count: the seeded ones lie in another year.
  const placeSales = (...sales: Array<[id: string, date: string, total?: number]>) => {
    const template = fx.stub.state.sales.find((sale) => sale.id === "sale-1003")!;
    fx.stub.state.sales = sales.map(([id, date, total]) => {
      const copy: StubSale = structuredClone(template);
      copy.id = id;
      copy.date = date;
      copy.status = "autorizada";
      if (total !== undefined) {
        copy.total = total;
        copy.items = [{ ...copy.items[0]!, quantity: 1, unitPrice: total }];
      }
      return copy;
    });
  };

  it("reads today and bare days in São Paulo's time, and compares today with yesterday up to now", async () => {
    // 22:30 in São Paulo is 01:30 UTC of the next day.
    fx.stub.control.sales.setNow("2026-12-17T01:30:00.000Z");
    placeSales(
      ["today-2145", "2026-12-17T00:45:00.000Z"], // 21:45 of the 16th in São Paulo
      ["yesterday-2000", "2026-12-15T23:00:00.000Z"], // 20:00 of the 15th: before 22:30
      ["yesterday-2300", "2026-12-16T02:00:00.000Z"], // 23:00 of the 15th: after 22:30
      ["day-before", "2026-12-14T15:00:00.000Z"],
    );
    const manager = await fx.signIn(MANAGER);
    const kpis = await get(manager, "/reports/sales/kpis?from=2026-12-16T00:00:00&to=2026-12-16T23:59:59&compare=true");
    assert.equal(kpis.status, 200);
    assert.equal(kpis.body.totalSales, 1);
    assert.deepEqual(kpis.body.previous, { totalSales: 1, averageTicket: 12, itemsSold: 1, partial: true });

    const cases: Array<[query: string, sales: number]> = [
      ["from=2026-12-15&to=2026-12-15", 2],
      ["from=2026-12-16&to=2026-12-16", 1],
      ["from=2026-12-14T00:00:00&to=2026-12-15T19:59:59", 1],
      ["from=2026-12-14T00:00:00&to=2026-12-15T20:00:00", 2],
    ];
    for (const [query, sales] of cases) {
      assert.equal((await get(manager, "/reports/sales/kpis?" + query)).body.totalSales, sales, query);
    }
    const hourly = await get(manager, "/reports/sales/hourly");
    assert.deepEqual(hourly.body, [{ hour: "21h", revenue: 12 }]);
  });

  it("counts what each payment left in the shop and each product's revenue after the sale's discount", async () => {
    fx.stub.control.sales.setNow("2026-12-16T15:00:00.000Z");
    const template = fx.stub.state.sales.find((sale) => sale.id === "sale-1003")!;
    const line = (productId: string, productName: string, unitPrice: number) => ({ ...template.items[0]!, productId, productName, quantity: 1, unitPrice });
    const sale = (id: string, items: StubSale["items"], discount: number, payments: StubSale["payments"]): StubSale => {
      const subtotal = items.reduce((sum, item) => sum + item.unitPrice, 0);
      return { ...structuredClone(template), id, date: "2026-12-10T15:00:00.000Z", status: "autorizada", items, subtotal, discount, total: subtotal - discount, payments, paymentMethod: payments[0]!.method };
    };
    fx.stub.state.sales = [
      // R$ 12,00 paid with a R$ 50,00 note: R$ 38,00 went back as change.
      sale("change", [line("prod-4", "Pilha Alcalina AA (par)", 12)], 0, [{ method: "dinheiro", amount: 50 }]),
      // R$ 100,00 less R$ 10,00 off, half in Pix and R$ 50,00 in cash for the other R$ 40,00.
      sale("split", [line("prod-1", "Café Torrado 500 g", 60), line("prod-2", "Açúcar Cristal 1 kg", 40)], 10, [{ method: "pix", amount: 50 }, { method: "dinheiro", amount: 50 }]),
    ];
    const manager = await fx.signIn(MANAGER);
    const breakdown = (await get(manager, "/reports/sales/payment-breakdown")).body;
    assert.deepEqual(breakdown.map((row: Json) => [row.method, row.count, row.amount]), [["dinheiro", 2, 52], ["pix", 1, 50]]);
    const top = (await get(manager, "/reports/sales/top-products")).body;
    assert.deepEqual(top.map((row: Json) => [row.product.id, row.revenue]), [["prod-1", 54], ["prod-2", 36], ["prod-4", 12]]);
    const kpis = (await get(manager, "/reports/sales/kpis")).body;
    assert.equal(kpis.totalRevenue, 102);
  });

  it("refuses impossible bounds, groupings and compare values with 400", async () => {
    const manager = await fx.signIn(MANAGER);
    for (const query of ["from=2026-02-30", "to=2026-12-16T24:00:00", "from=16/12/2026", "groupBy=week", "compare=1", "from=2026-12-17&to=2026-12-16"]) {
      const answer = await get(manager, "/reports/margin?" + query);
      assert.equal(answer.status, 400, query);
      assert.match(answer.body.message, /inválid/);
    }
  });

  it("keeps the margin to users who may see costs, and the report pages to stores with reports on", async () => {
    const cashier = await fx.signIn(CASHIER);
    assert.equal((await get(cashier, "/reports/margin")).status, 403);
    assert.equal((await get(cashier, "/reports/inventory/kpis")).status, 403);
    assert.equal((await get(cashier, "/reports/sales/kpis")).status, 200);

    const admin = await fx.signIn(ADMIN);
    fx.stub.state.stores[0]!.features = [{ featureKey: "reports", enabled: false }];
    const refused = await get(admin, "/reports/sales/daily");
    assert.equal(refused.status, 403);
    assert.equal(refused.body.message, "Os relatórios não estão habilitados nesta loja.");
    // The dashboard's figures stay: every signed-in user opens it, whatever the features.
    for (const path of ["/reports/sales/kpis", "/reports/sales/hourly", "/reports/margin"]) {
      assert.equal((await get(admin, path)).status, 200, path);
    }
  });

  it("computes the margin in centavos, keeps sales without cost apart and compares the month", async () => {
    fx.stub.control.sales.setNow("2026-12-16T15:00:00.000Z");
    placeSales(["dec-1", "2026-12-02T15:00:00.000Z", 10], ["nov-1", "2026-11-10T15:00:00.000Z", 30], ["nov-late", "2026-11-20T15:00:00.000Z", 99]);
    // A recorded line never changes: the sales are recorded again with that cost.
    const costEach = (unitCost: number | null) =>
      (fx.stub.state.sales = fx.stub.state.sales.map((sale) => ({ ...sale, items: sale.items.map((item) => ({ ...item, unitCost })) })));
    costEach(6.67);
    const manager = await fx.signIn(MANAGER);
    const report = await get(manager, "/reports/margin?from=2026-12-01T00:00:00&to=2026-12-31T23:59:59&groupBy=day&compare=true");
    assert.equal(report.status, 200);
    assert.deepEqual(report.body.rows, [
      { key: "2026-12-02", label: "2026-12-02", quantity: 1, revenue: 10, cost: 6.67, margin: 3.33, marginPercent: 33.3, cardFee: 0, marginAfterFee: 3.33, marginAfterFeePercent: 33.3 },
    ]);
    assert.deepEqual(report.body.previous, { totals: { revenue: 30, cost: 6.67, margin: 23.33, marginPercent: 77.77, cardFee: 0, marginAfterFee: 23.33, marginAfterFeePercent: 77.77 }, partial: true });

    costEach(null);
    const unknown = await get(manager, "/reports/margin?from=2026-12-01&to=2026-12-31");
    assert.deepEqual(unknown.body.rows, []);
    assert.deepEqual(unknown.body.withoutCost, { revenue: 10, rows: [{ key: "prod-4", label: "Pilha Alcalina AA (par)", quantity: 1, revenue: 10 }] });
    assert.equal(unknown.body.revenue, 10);
    assert.equal(unknown.body.totals.marginPercent, null);
  });

  it("takes each line's cost as it was when the sale was made, whatever the product's cost is later", async () => {
    fx.stub.control.sales.setNow("2026-12-16T15:00:00.000Z");
    fx.stub.state.sales = [];
    const product = (id: string) => fx.stub.state.products.find((candidate) => candidate.id === id)!;
    product("prod-4").cost = 6.67;
    product("prod-2").cost = null;
    const manager = await fx.signIn(MANAGER);
    const sell = async (productId: string, price: number) => {
      const body = { items: [{ productId, quantity: 1, unitPrice: price }], payments: [{ method: "pix", amount: price }], discount: 0, emitNFCe: false };
      const res = await fx.callAs(manager, "/sales", { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });
      assert.equal(res.status, 201);
      return ((await res.json()) as Json).sale.id as string;
    };
    const pilha = await sell("prod-4", 10);
    await sell("prod-2", 5);
    // A line stored before the cost was recorded with it: its cost is unknown, not today's.
    const older: StubSale = structuredClone(fx.stub.state.sales.find((sale) => sale.id === pilha)!);
    older.id = "older";
    delete older.items[0]!.unitCost;
    fx.stub.state.sales.push(older);
    product("prod-4").cost = 50;
    product("prod-2").cost = 3;

    const report = (await get(manager, "/reports/margin?from=2026-12-01&to=2026-12-31")).body;
    assert.deepEqual(report.rows.map((row: Json) => [row.key, row.quantity, row.revenue, row.cost, row.margin]), [["prod-4", 1, 10, 6.67, 3.33]]);
    assert.deepEqual(report.withoutCost, {
      revenue: 15,
      rows: [
        { key: "prod-2", label: "Açúcar Cristal 1 kg", quantity: 1, revenue: 5 },
        { key: "prod-4", label: "Pilha Alcalina AA (par)", quantity: 1, revenue: 10 },
      ],
    });
    // The recorded cost is the server's: a cashier reading the sale does not get it.
    const cashierView = (await get(await fx.signIn(CASHIER), `/sales/${pilha}`)).body;
    assert.deepEqual(Object.keys(cashierView.items[0]).filter((key) => /cost/i.test(key)), []);
  });
});
