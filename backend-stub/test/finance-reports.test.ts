import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { CASHIER, MANAGER, useStub } from "./support.js";

describe("finance closing and income statement", () => {
  const fx = useStub();

  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, body: text === "" ? null : JSON.parse(text) };
  };
  const start = async (session: LoginResponse) => assert.equal((await send(session, "POST", "/finance/setup", { openingBalance: 0, backfillSales: false })).status, 204);
  // Entries of a month long gone, so the seeded titles of this month stay out of the sums.
  const entry = (direction: "in" | "out", amount: number, date: string, categoryId: string, documentType?: string) => ({
    direction, amount, date, categoryId, description: "Teste", partyType: "none", paidNow: true, cashAccountId: "acc-caixa", documentType, idempotencyKey: `entry-${Math.random()}`,
  });
  const book = async (session: LoginResponse, bodies: ReturnType<typeof entry>[]) => {
    for (const body of bodies) assert.equal((await send(session, "POST", "/finance/entries", body)).status, 201);
  };

  it("refuses cashiers, a store without finance, reads before the set-up and bad periods", async () => {
    const manager = await fx.signIn(MANAGER);
    assert.equal((await send(await fx.signIn(CASHIER), "GET", "/finance/closing?month=2025-03")).status, 403);
    const early = await send(manager, "GET", "/finance/reports/dre?from=2025-03&to=2025-03");
    assert.deepEqual([early.status, early.body.message], [409, "O Financeiro ainda não foi iniciado."]);
    await start(manager);
    const cases: [string, number, string][] = [
      ["/finance/closing", 400, "Informe o mês (AAAA-MM)."],
      ["/finance/closing?month=2025-13", 400, "Mês inválido: use AAAA-MM."],
      ["/finance/reports/dre?from=2025-03", 400, "Informe o período: from e to (AAAA-MM)."],
      ["/finance/reports/dre?from=2025-3&to=2025-04", 400, "Mês inválido: use AAAA-MM."],
      ["/finance/reports/dre?from=2025-03&to=2025-02", 422, "O mês final vem antes do inicial."],
      ["/finance/reports/dre?from=2024-03&to=2025-03", 422, "O período vai até 12 meses."],
    ];
    for (const [path, status, message] of cases) {
      const refused = await send(manager, "GET", path);
      assert.deepEqual([path, refused.status, refused.body.message], [path, status, message]);
    }
    assert.equal((await send(manager, "GET", "/finance/reports/dre?from=2024-04&to=2025-03")).body.months.length, 12);
    fx.stub.state.stores.find((store) => store.id === "store-1")!.features!.find((flag) => flag.featureKey === "finance")!.enabled = false;
    const off = await send(manager, "GET", "/finance/closing?month=2025-03");
    assert.deepEqual([off.status, off.body.message], [403, "O Financeiro não está habilitado nesta loja."]);
  });

  it("closes a month by competence, per group and category, split by invoice, in centavos", async () => {
    const manager = await fx.signIn(MANAGER);
    await start(manager);
    await book(manager, [
      entry("in", 0.1, "2025-03-05", "cat-in-services", "nota_fiscal"),
      entry("in", 0.2, "2025-03-20", "cat-in-services"),
      entry("out", 9.46, "2025-03-31", "cat-out-energy", "recibo"),
      entry("out", 100, "2025-04-01", "cat-out-energy"),
      entry("out", 0.7, "2025-03-10", "cat-out-rent", "nota_fiscal"),
    ]);
    const closing = await send(manager, "GET", "/finance/closing?month=2025-03");
    assert.equal(closing.status, 200);
    assert.deepEqual(closing.body, [
      { group: "in", categoryId: "cat-in-services", categoryName: "Serviços", total: 0.3, withInvoice: 0.1, withoutInvoice: 0.2 },
      { group: "out", categoryId: "cat-out-rent", categoryName: "Aluguel", total: 0.7, withInvoice: 0.7, withoutInvoice: 0 },
      { group: "out", categoryId: "cat-out-energy", categoryName: "Energia", total: 9.46, withInvoice: 0, withoutInvoice: 9.46 },
    ]);
    assert.deepEqual((await send(manager, "GET", "/finance/closing?month=2025-02")).body, []);
  });

  it("states the result month by month with each line's share of gross revenue", async () => {
    const manager = await fx.signIn(MANAGER);
    await start(manager);
    await book(manager, [
      entry("in", 0.1, "2025-03-05", "cat-in-services"),
      entry("in", 0.2, "2025-03-06", "cat-in-services"),
      entry("out", 0.1, "2025-03-07", "cat-out-energy"),
      entry("out", 50, "2025-04-07", "cat-out-rent"),
    ]);
    // A cancelled installment counts nowhere.
    const cancelled = fx.stub.state.finance.titles.at(-1)!;
    cancelled.installments[0]!.status = "cancelada";
    await book(manager, [entry("out", 20, "2025-04-08", "cat-out-rent")]);
    const { status, body } = await send(manager, "GET", "/finance/reports/dre?from=2025-03&to=2025-04");
    assert.equal(status, 200);
    assert.deepEqual(body.months, ["2025-03", "2025-04"]);
    assert.deepEqual(
      body.lines.map((line: { key: string; subtotal: boolean; values: number[]; total: number; verticalPct: unknown[]; verticalPctTotal: unknown }) => [line.key, line.subtotal, line.values, line.total, line.verticalPct, line.verticalPctTotal]),
      [
        ["receita_bruta", false, [0.3, 0], 0.3, [100, null], 100],
        ["despesas", false, [-0.1, -20], -20.1, [-33.3, null], -6700],
        ["resultado", true, [0.2, -20], -19.8, [66.7, null], -6600],
      ],
    );
    assert.deepEqual(body.lines[1].categories, [
      { categoryId: "cat-out-rent", categoryName: "Aluguel", values: [0, -20], total: -20 },
      { categoryId: "cat-out-energy", categoryName: "Energia", values: [-0.1, 0], total: -0.1 },
    ]);
    assert.deepEqual(body.excluded, { total: 0, categories: [] });
  });

  it("takes an installment cancelled in a later month back in that month, whichever months are asked", async () => {
    const manager = await fx.signIn(MANAGER);
    await start(manager);
    await book(manager, [entry("out", 30, "2025-03-10", "cat-out-rent")]);
    Object.assign(fx.stub.state.finance.titles.at(-1)!.installments[0]!, { status: "cancelada", cancelledOn: "2025-05-02" });
    const rent = (total: number) => [{ group: "out", categoryId: "cat-out-rent", categoryName: "Aluguel", total, withInvoice: 0, withoutInvoice: total }];
    const closings: [string, unknown][] = [["2025-03", rent(30)], ["2025-04", []], ["2025-05", rent(-30)]];
    for (const [month, rows] of closings) assert.deepEqual([month, (await send(manager, "GET", `/finance/closing?month=${month}`)).body], [month, rows]);
    const expenses = async (from: string, to: string) => (await send(manager, "GET", `/finance/reports/dre?from=${from}&to=${to}`)).body.lines[1].values;
    assert.deepEqual(await expenses("2025-03", "2025-05"), [-30, 0, 30]);
    assert.deepEqual(await expenses("2025-05", "2025-05"), [30]);
    assert.deepEqual(await expenses("2025-03", "2025-04"), [-30, 0]);
  });
});
