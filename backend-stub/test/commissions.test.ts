import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { NO_NFCE, type StubSale } from "../src/sales/records.js";
import { CASHIER, MANAGER, useStub } from "./support.js";

type Json = Record<string, any>;

describe("commissions", () => {
  const fx = useStub();
  const send = async (session: LoginResponse, method: string, path: string, body?: unknown, headers: Record<string, string> = {}) => {
    const init = body === undefined ? { method } : { method, headers: { "Content-Type": "application/json", ...headers }, body: JSON.stringify(body) };
    const res = await fx.callAs(session, path, init);
    const text = await res.text();
    return { status: res.status, body: (text === "" ? {} : JSON.parse(text)) as Json };
  };
  // Carla sells at 10 %: R$ 1.200,00 paid in Pix earns R$ 120,00; a credit sale waits; a cancelled one reverses.
  const setUp = () => {
    fx.stub.control.sales.setNow("2026-12-16T15:00:00.000Z");
    const carla = fx.stub.state.users.find((user) => user.id === "user-cashier")!;
    carla.commissionPercent = 10;
    const template = fx.stub.state.sales.find((sale) => sale.id === "sale-1001")!;
    const sale = (id: string, total: number, method: string, status: StubSale["status"] = "autorizada"): StubSale => ({
      ...structuredClone(template),
      id,
      date: "2026-12-10T15:00:00.000Z",
      total,
      status,
      paymentMethod: method,
      payments: [{ method, amount: total }],
    });
    fx.stub.state.sales = [sale("s-pix", 1200, "pix"), sale("s-card", 300, "credito"), sale("s-void", 50, "dinheiro", "cancelada")];
  };
  const carlaRow = async (session: LoginResponse) =>
    (await send(session, "GET", "/commissions/report?from=2026-12-01&to=2026-12-16")).body.rows.find((row: Json) => row.sellerUserId === "user-cashier");

  it("reports what each seller earned, awaits and reversed, and one seller's lines", async () => {
    setUp();
    const manager = await fx.signIn(MANAGER);
    assert.deepEqual(await carlaRow(manager), {
      sellerUserId: "user-cashier", sellerName: "Carla Dias", sales: 2, base: 1500, commission: 150, awaiting: 30, reversed: 5, paid: 0, balance: 120,
    });
    const lines = await send(manager, "GET", "/commissions/report?from=2026-12-01&to=2026-12-16&sellerUserId=user-cashier");
    assert.deepEqual(lines.body.lines.map((line: Json) => [line.saleId, line.commissionAmount, line.status]), [
      ["s-pix", 120, "paga"], ["s-card", 30, "aguardando"], ["s-void", 5, "estornada"],
    ]);
    assert.equal((await send(manager, "GET", "/commissions/report?from=2026-12-01&to=2026-12-16&sellerUserId=nobody")).status, 404);
    assert.equal((await send(manager, "GET", "/commissions/report?from=2026-02-30&to=2026-12-16")).status, 400);
  });

  it("counts Pix and cash at once and a card sale once the card company's days have passed, when finance never booked it", async () => {
    setUp();
    const template = fx.stub.state.sales.find((sale) => sale.id === "s-pix")!;
    const methods = ["pix", "dinheiro", "debito", "credito", "credito_parcelado", "cartao"];
    fx.stub.state.sales = methods.map((method) => ({ ...structuredClone(template), id: `s-${method}`, paymentMethod: method, payments: [{ method, amount: template.total, installments: 2 }] }));
    const manager = await fx.signIn(MANAGER);
    // Sold on 10 December: debit lands a day later, credit 30 days later, the second of two parcelled instalments 60.
    const cases: Array<[now: string, paid: string[]]> = [
      ["2026-12-16T15:00:00.000Z", ["s-pix", "s-dinheiro", "s-debito"]],
      ["2027-01-09T15:00:00.000Z", ["s-pix", "s-dinheiro", "s-debito", "s-credito", "s-cartao"]],
      ["2027-02-08T15:00:00.000Z", methods.map((method) => `s-${method}`)],
    ];
    for (const [now, paid] of cases) {
      fx.stub.control.sales.setNow(now);
      const answer = (await send(manager, "GET", "/commissions/report?from=2026-12-01&to=2026-12-16&sellerUserId=user-cashier")).body;
      assert.deepEqual(answer.lines.filter((line: Json) => line.status === "paga").map((line: Json) => line.saleId).sort(), [...paid].sort(), now);
    }
  });

  it("reverses a cancelled sale's commission in the month of the cancellation, on the shop's calendar", async () => {
    setUp();
    const template = fx.stub.state.sales.find((sale) => sale.id === "s-pix")!;
    const sale = (id: string, date: string, total: number, withNfce: boolean): StubSale => ({
      ...structuredClone(template), ...(withNfce ? { nfceAuthorizedAt: date } : NO_NFCE), id, date, total, payments: [{ method: "pix", amount: total }],
    });
    // Made in November and cancelled on 5 December; made at 23:50 of 30 November in the shop and its NFC-e cancelled at 00:05.
    const late = "2026-12-01T02:50:00.000Z";
    fx.stub.state.sales = [
      sale("s-nov", "2026-11-20T15:00:00.000Z", 1000, false),
      sale("s-late", late, 200, true),
    ];
    const manager = await fx.signIn(MANAGER);
    fx.stub.control.sales.setNow("2026-12-01T03:05:00.000Z");
    assert.equal((await send(manager, "POST", "/sales/s-late/nfce/cancel", { reason: "venda lançada em duplicidade" })).status, 200);
    fx.stub.control.sales.setNow("2026-12-05T15:00:00.000Z");
    assert.equal((await send(manager, "POST", "/sales/s-nov/cancel")).status, 200);

    const cases: Array<[from: string, to: string, row: Json, statuses: string[]]> = [
      ["2026-11-01", "2026-11-30", { sales: 2, base: 1200, commission: 120, reversed: 0 }, ["paga", "paga"]],
      ["2026-12-01", "2026-12-16", { sales: 0, base: 0, commission: 0, reversed: 120 }, ["estornada", "estornada"]],
      ["2026-11-01", "2026-12-16", { sales: 0, base: 0, commission: 0, reversed: 120 }, ["estornada", "estornada"]],
    ];
    for (const [from, to, row, statuses] of cases) {
      const answer = (await send(manager, "GET", `/commissions/report?from=${from}&to=${to}&sellerUserId=user-cashier`)).body;
      const carla = answer.rows.find((candidate: Json) => candidate.sellerUserId === "user-cashier");
      assert.deepEqual({ sales: carla.sales, base: carla.base, commission: carla.commission, reversed: carla.reversed }, row, `${from}..${to}`);
      assert.deepEqual(answer.lines.map((line: Json) => line.status), statuses, `${from}..${to}`);
      assert.equal(carla.balance, 0);
    }
  });

  // Finance started on the 1st with R$ 1.000,00 in hand; no month of the test is closed.
  const startFinance = async (session: LoginResponse) => {
    assert.equal((await send(session, "POST", "/finance/setup", { openingBalance: 1000, backfillSales: false })).status, 204);
    fx.stub.state.finance.setups[0]!.financeStartedAt = "2026-12-01";
    fx.stub.state.finance.closedMonths = [];
  };

  it("books a payment as a paid expense in finance, once when its answer was lost and it was sent again", async () => {
    setUp();
    const manager = await fx.signIn(MANAGER);
    await startFinance(manager);
    const body = { sellerUserId: "user-cashier", cashAccountId: "acc-caixa", amount: 50, paidAt: "2026-12-16" };
    const key = { "Idempotency-Key": "commission-1" };
    const first = await send(manager, "POST", "/commissions/payments", body, key);
    const again = await send(manager, "POST", "/commissions/payments", body, key);
    assert.equal(first.status, 201);
    assert.deepEqual(again, first);

    const { titles, settlements, categories } = fx.stub.state.finance;
    const booked = titles.filter((title) => title.id === first.body.expenseId);
    assert.deepEqual(booked.map((title) => [title.direction, title.date, title.description, categories.find((c) => c.id === title.categoryId)?.name, title.installments.map((i) => i.status)]), [
      ["payable", "2026-12-16", "Comissão de Carla Dias", "Comissões de vendedores", ["paga"]],
    ]);
    assert.deepEqual(settlements.filter((s) => s.titleId === first.body.expenseId).map((s) => [s.amountCents, s.cashAccountId, s.settledAt]), [[-5000, "acc-caixa", "2026-12-16"]]);
    const summary = (await send(manager, "GET", "/finance/summary?month=2026-12")).body;
    assert.deepEqual([summary.balance, summary.outMonth], [950, 50]);
    const expenses = (await send(manager, "GET", "/finance/expenses-by-category?month=2026-12")).body;
    assert.deepEqual(expenses, [{ categoryName: "Comissões de vendedores", amount: 50 }]);

    const row = await carlaRow(manager);
    assert.deepEqual([row.paid, row.balance], [50, 70]);
  });

  it("gives a store whose chart of accounts lacks the commissions category one, under its expenses", async () => {
    setUp();
    const manager = await fx.signIn(MANAGER);
    await startFinance(manager);
    fx.stub.state.finance.categories = fx.stub.state.finance.categories.filter((category) => category.name !== "Comissões de vendedores");
    const answer = await send(manager, "POST", "/commissions/payments", { sellerUserId: "user-cashier", cashAccountId: "acc-caixa", amount: 10, paidAt: "2026-12-16" });
    assert.equal(answer.status, 201);
    const title = fx.stub.state.finance.titles.find((candidate) => candidate.id === answer.body.expenseId)!;
    const category = fx.stub.state.finance.categories.find((candidate) => candidate.id === title.categoryId)!;
    assert.deepEqual([category.name, category.direction, category.parentId, category.active], ["Comissões de vendedores", "out", "cat-out", true]);
  });

  it("refuses what the page refuses, and keeps commissions to managers of stores with finance", async () => {
    setUp();
    const manager = await fx.signIn(MANAGER);
    const base = { sellerUserId: "user-cashier", cashAccountId: "acc-caixa", amount: 50, paidAt: "2026-12-16" };
    const titlesBefore = fx.stub.state.finance.titles.length;
    const notStarted = await send(manager, "POST", "/commissions/payments", base);
    assert.deepEqual([notStarted.status, notStarted.body.message], [409, "O Financeiro ainda não foi iniciado."]);
    await startFinance(manager);
    fx.stub.state.finance.closedMonths = [{ storeId: fx.stub.state.stores[0]!.id, month: "2026-11", closedAt: "2026-12-01T12:00:00.000Z" }];
    const cases: Array<[change: Json, status: number, message: RegExp]> = [
      [{ paidAt: "2026-11-30" }, 409, /^Mês já fechado/],
      [{ amount: 120.01 }, 422, /^Informe um valor entre R\$ 0,01 e R\$ 120,00\.$/],
      [{ amount: 0 }, 422, /maior que zero/],
      [{ amount: 0.1 + 0.2 }, 422, /duas casas/],
      [{ cashAccountId: "acc-antiga" }, 422, /desativada/],
      [{ cashAccountId: undefined }, 422, /^Escolha de onde o dinheiro saiu\.$/],
      [{ paidAt: "2026-12-17" }, 422, /depois de hoje/],
      [{ paidAt: "2026-02-30" }, 422, /Data inválida/],
      [{ sellerUserId: "user-x" }, 404, /Vendedor não encontrado/],
    ];
    for (const [change, status, message] of cases) {
      const answer = await send(manager, "POST", "/commissions/payments", { ...base, ...change });
      assert.equal(answer.status, status, JSON.stringify(change));
      assert.match(answer.body.message, message);
    }
    fx.stub.state.finance.setups[0]!.financeStartedAt = "2026-12-10";
    const beforeStart = await send(manager, "POST", "/commissions/payments", { ...base, paidAt: "2026-12-09" });
    assert.deepEqual([beforeStart.status, beforeStart.body.message], [422, "A data do pagamento não pode ser antes do início do Financeiro (10/12/2026)."]);
    assert.equal(fx.stub.state.finance.titles.length, titlesBefore);
    assert.equal(fx.stub.state.commissions.payments.length, 0);

    const cashier = await fx.signIn(CASHIER);
    assert.equal((await send(cashier, "GET", "/commissions/report?from=2026-12-01&to=2026-12-16")).status, 403);
    fx.stub.state.stores[0]!.features = [{ featureKey: "finance", enabled: false }];
    const accounts = await send(manager, "GET", "/finance/cash-accounts");
    assert.deepEqual([accounts.status, accounts.body.message], [403, "O Financeiro não está habilitado nesta loja."]);
    assert.equal((await send(manager, "POST", "/commissions/payments", base)).status, 403);
  });
  it("makes a card sale's commission owed on the day finance lands its money, and payable then", async () => {
    setUp();
    const manager = await fx.signIn(MANAGER);
    await startFinance(manager);
    // The sales count as made after the start, so finance books them live.
    fx.stub.state.finance.setups[0]!.preStartSaleIds = [];
    const before = await carlaRow(manager);
    assert.deepEqual([before.awaiting, before.balance], [30, 120]);
    // The credit sale of 10 December lands 30 days later: finance settles it, and the commission follows.
    fx.stub.control.sales.setNow("2027-01-09T15:00:00.000Z");
    const landed = await carlaRow(manager);
    assert.deepEqual([landed.awaiting, landed.balance], [0, 150]);
    const card = fx.stub.state.finance.titles.find((title) => title.saleId === "s-card")!;
    assert.deepEqual(card.installments.map((installment) => installment.status), ["paga"]);
    const paid = await send(manager, "POST", "/commissions/payments", { sellerUserId: "user-cashier", cashAccountId: "acc-caixa", amount: 150, paidAt: "2026-12-16" });
    assert.equal(paid.status, 201);
    assert.deepEqual([(await carlaRow(manager)).paid, (await carlaRow(manager)).balance], [150, 0]);
  });

  it("keeps the commission's payment and finance's expense in one book when finance undoes it", async () => {
    setUp();
    const manager = await fx.signIn(MANAGER);
    await startFinance(manager);
    const undo: Array<[name: string, status: number, act: (expenseId: string) => Promise<number>]> = [
      ["settlement reversed", 201, async (expenseId) => {
        const settlement = fx.stub.state.finance.settlements.find((candidate) => candidate.titleId === expenseId)!;
        return (await send(manager, "POST", `/finance/settlements/${settlement.id}/reversal`, { reason: "pago por engano" })).status;
      }],
      ["expense cancelled", 204, async (expenseId) => (await send(manager, "POST", `/finance/titles/${expenseId}/cancel`, { reason: "lançado em dobro" })).status],
    ];
    for (const [name, status, act] of undo) {
      fx.stub.state.commissions.payments = [];
      const payment = await send(manager, "POST", "/commissions/payments", { sellerUserId: "user-cashier", cashAccountId: "acc-caixa", amount: 10, paidAt: "2026-12-16" });
      assert.equal(payment.status, 201, name);
      const balanceBefore = (await send(manager, "GET", "/finance/summary?month=2026-12")).body.balance;
      assert.deepEqual([(await carlaRow(manager)).paid, (await carlaRow(manager)).balance], [10, 110], name);
      assert.equal(await act(payment.body.expenseId), status, name);
      const summary = (await send(manager, "GET", "/finance/summary?month=2026-12")).body;
      const row = await carlaRow(manager);
      // The centavos finance gave back are the centavos the commission owes again.
      assert.equal(Math.round(summary.balance * 100) - Math.round(balanceBefore * 100), 1000, name);
      assert.deepEqual([row.paid, row.balance], [0, 120], name);
      const lines = (await send(manager, "GET", "/commissions/report?from=2026-12-01&to=2026-12-16&sellerUserId=user-cashier")).body;
      assert.deepEqual(lines.payments, [], name);
    }
  });
});
