// One walk through a shop's months: counter sales (cash with change, Pix, card that lands later,
// less its fee), a late receipt with penalty and interest, a card shortfall, a reversal in a later
// month, a cancelled sale, a cancelled title and a reversal of money booked before the finance
// start. Every month's summary, reconciliation, balance series, closing and income statement is
// checked against a ledger the test keeps by hand in centavos, and the months before today must
// read the same before and after today's reversals and cancels.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { shopDayPlus, shopToday } from "../src/shop-day.js";
import { MANAGER, useStub } from "./support.js";

const pad = (n: number) => String(n).padStart(2, "0");
function monthPlus(month: string, k: number): string {
  const [year, number] = month.split("-").map(Number) as [number, number];
  const first = new Date(Date.UTC(year, number - 1 + k, 1));
  return `${first.getUTCFullYear()}-${pad(first.getUTCMonth() + 1)}`;
}
function daysOf(month: string): string[] {
  const [year, number] = month.split("-").map(Number) as [number, number];
  return Array.from({ length: new Date(Date.UTC(year, number, 0)).getUTCDate() }, (_, index) => `${month}-${pad(index + 1)}`);
}
const reais = (cents: number) => cents / 100;
const sum = (values: number[]) => values.reduce((total, value) => total + value, 0);

/** Money that moved, by hand: its day, signed centavos, whether today's balance counts it, and where "Entrou" files it. */
interface Moved {
  day: string;
  cents: number;
  counted: boolean;
  source: "sale" | "earlier" | "other";
}

/** Income (positive) or expense (negative) of a category in a month, by competence. */
interface Booked {
  month: string;
  category: string;
  cents: number;
}

describe("finance figures across months", () => {
  const fx = useStub();

  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, body: text === "" ? null : JSON.parse(text) };
  };
  const ok = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const answer = await send(session, method, path, body);
    assert.ok(answer.status < 300, `${method} ${path}: ${answer.status} ${JSON.stringify(answer.body)}`);
    return answer.body;
  };

  /** The figures of a month that no later day may change once the month is over. */
  async function monthFigures(session: LoginResponse, month: string) {
    const summary = await ok(session, "GET", `/finance/summary?month=${month}`);
    return {
      totals: [summary.inMonth, summary.inMonthCount, summary.outMonth, summary.outMonthCount, summary.beforeStart],
      reconciliation: await ok(session, "GET", `/finance/reconciliation?month=${month}`),
      series: await ok(session, "GET", `/finance/balance-series?month=${month}`),
      expenses: await ok(session, "GET", `/finance/expenses-by-category?month=${month}`),
      closing: await ok(session, "GET", `/finance/closing?month=${month}`),
      dre: await ok(session, "GET", `/finance/reports/dre?from=${month}&to=${month}`),
    };
  }

  it("sales, charges, fees, reversals and cancels add up in every month, and earlier months keep what moved in them", async () => {
    const manager = await fx.signIn(MANAGER);
    // The store's seeded receivables out: the ledger below is the whole of its finance.
    fx.stub.state.finance.titles.length = 0;
    const today = shopToday();
    const m0 = today.slice(0, 7);
    const [m1, m2, m3] = [monthPlus(m0, -1), monthPlus(m0, -2), monthPlus(m0, -3)];
    assert.ok(fx.stub.state.finance.closedMonths.some((closed) => closed.month === m1), "last month starts closed");
    const start = `${m2}-01`;
    await ok(manager, "POST", "/finance/setup", { openingBalance: 100, backfillSales: false });
    await ok(manager, "PATCH", "/finance/setup/start-date", { financeStartedAt: start });
    await ok(manager, "POST", "/finance/payment-terms", { method: "credito", settlementDays: 5, feePercent: 3.49 });

    const sell = async (day: string | null, payments: { method: string; amount: number }[], total: number) => {
      fx.stub.control.sales.setNow(day === null ? null : `${day}T15:00:00Z`);
      const sale = await ok(manager, "POST", "/sales", { items: [{ productId: "prod-4", quantity: 1, unitPrice: total }], payments, discount: 0, emitNFCe: false });
      return sale.sale.id as string;
    };
    const entry = (direction: "in" | "out", amount: number, date: string, extra: Record<string, unknown>) =>
      ok(manager, "POST", "/finance/entries", {
        direction, amount, date, categoryId: direction === "in" ? "cat-in-services" : "cat-out-energy", description: `Conta de ${amount}`, partyType: "none",
        idempotencyKey: `entry-${Math.random()}`, ...extra,
      });
    const installmentOf = async (titleId: string) => (await ok(manager, "GET", "/finance/installments?perPage=100")).data.find((row: { titleId: string }) => row.titleId === titleId);
    const settle = async (titleId: string, day: string, amount: number, actualAmount?: number) =>
      ok(manager, "POST", "/finance/settlements", {
        cashAccountId: "acc-banco", settledAt: day, allocations: [{ installmentId: (await installmentOf(titleId)).id, amount }], idempotencyKey: `settle-${titleId}-${day}`, actualAmount,
      });
    const mainSettlement = async (titleId: string) =>
      (await ok(manager, "GET", `/finance/titles/${titleId}`)).settlements.find((settlement: { parentSettlementId: string | null; reversesId: string | null }) => settlement.parentSettlementId === null && settlement.reversesId === null);

    // Two and three months ago: sales (cash 60 for 50 with change, Pix; card landing 5 days later; card
    // landing in the closed month, so on today), a paid bill, a receipt booked before the start,
    // one settled the next day and one settled late with penalty and interest.
    await sell(`${m2}-10`, [{ method: "dinheiro", amount: 60 }, { method: "pix", amount: 20 }], 70);
    await sell(`${m2}-10`, [{ method: "credito", amount: 100 }], 100);
    const cancelledLater = await sell(`${m2}-12`, [{ method: "dinheiro", amount: 30 }], 30);
    await sell(`${m2}-28`, [{ method: "credito", amount: 60 }], 60);
    fx.stub.control.sales.setNow(null);
    const beforeStart = await entry("in", 123.45, `${m3}-10`, { paidNow: true, cashAccountId: "acc-caixa" });
    await entry("out", 45, `${m2}-08`, { paidNow: true, cashAccountId: "acc-caixa" });
    const cancelledTitle = await entry("in", 100, `${m2}-03`, { paidNow: false, dueDate: `${m2}-03` });
    await settle(cancelledTitle.id, `${m2}-04`, 100);
    const late = await entry("in", 200, `${m2}-05`, { paidNow: false, dueDate: `${m2}-20`, latePenaltyPercent: 2, monthlyInterestPercent: 1 });
    // Five days late: penalty 2 % of 200,00 = 4,00; interest 20000 × 1 × 5 ÷ 3000 = 33,3 → 0,33.
    await settle(late.id, `${m2}-25`, 200, 204.33);

    const earlier = { [m3]: await monthFigures(manager, m3), [m2]: await monthFigures(manager, m2) };

    // Today: the late receipt reversed, the pre-start receipt reversed, a title cancelled, the old
    // cash sale cancelled, a Pix sale made and cancelled, a card sale still to land, a card shortfall.
    await ok(manager, "POST", `/finance/settlements/${(await mainSettlement(late.id)).id}/reversal`, { reason: "cheque devolvido" });
    await ok(manager, "POST", `/finance/settlements/${(await mainSettlement(beforeStart.id)).id}/reversal`, { reason: "lançado em dobro" });
    await ok(manager, "POST", `/finance/titles/${cancelledTitle.id}/cancel`, { reason: "serviço desfeito" });
    await ok(manager, "POST", `/sales/${cancelledLater}/cancel`, {});
    await ok(manager, "POST", `/sales/${await sell(null, [{ method: "pix", amount: 25 }], 25)}/cancel`, {});
    await sell(null, [{ method: "credito", amount: 80 }], 80);
    const shortfall = await entry("in", 100, today, { paidNow: false, dueDate: today });
    await settle(shortfall.id, today, 100, 96.51);

    // The ledger by hand. A sale made and cancelled today moved nothing in the month; pairs of the
    // same month cancel out, pairs across months stay on both sides.
    const moved: Moved[] = [
      { day: `${m3}-10`, cents: 12345, counted: false, source: "other" },
      { day: `${m2}-04`, cents: 10000, counted: true, source: "other" },
      { day: `${m2}-08`, cents: -4500, counted: true, source: "other" },
      { day: `${m2}-10`, cents: 5000, counted: true, source: "sale" },
      { day: `${m2}-10`, cents: 2000, counted: true, source: "sale" },
      { day: `${m2}-12`, cents: 3000, counted: true, source: "sale" },
      { day: `${m2}-15`, cents: 10000, counted: true, source: "sale" },
      { day: `${m2}-15`, cents: -349, counted: true, source: "other" },
      { day: `${m2}-25`, cents: 20000, counted: true, source: "other" },
      { day: `${m2}-25`, cents: 400, counted: true, source: "other" },
      { day: `${m2}-25`, cents: 33, counted: true, source: "other" },
      { day: today, cents: -20000, counted: true, source: "other" },
      { day: today, cents: -400, counted: true, source: "other" },
      { day: today, cents: -33, counted: true, source: "other" },
      { day: today, cents: -12345, counted: false, source: "other" },
      { day: today, cents: -10000, counted: true, source: "other" },
      { day: today, cents: -3000, counted: true, source: "other" },
      { day: today, cents: 6000, counted: true, source: "earlier" },
      { day: today, cents: -209, counted: true, source: "other" },
      { day: today, cents: 10000, counted: true, source: "other" },
      { day: today, cents: -349, counted: true, source: "other" },
    ];
    const salesOfMonth: Record<string, number> = { [m3]: 0, [m2]: 7000 + 10000 + 3000 + 6000, [m1]: 0, [m0]: 8000 };
    const booked: Booked[] = [
      { month: m3, category: "Serviços", cents: 12345 },
      { month: m2, category: "Vendas", cents: 26000 },
      { month: m2, category: "Serviços", cents: 30000 },
      { month: m2, category: "Multas", cents: 400 },
      { month: m2, category: "Juros recebidos", cents: 33 },
      { month: m2, category: "Energia", cents: -4500 },
      { month: m2, category: "Taxa de maquininha", cents: -349 },
      { month: m0, category: "Vendas", cents: 8000 - 3000 },
      { month: m0, category: "Serviços", cents: 10000 - 10000 },
      { month: m0, category: "Multas", cents: -400 },
      { month: m0, category: "Juros recebidos", cents: -33 },
      { month: m0, category: "Taxa de maquininha", cents: -349 - 209 },
    ];
    const opening = 10000;
    const balanceOn = (day: string) => opening + sum(moved.filter((line) => line.counted && line.day <= day).map((line) => line.cents));
    const balance = balanceOn(today);
    const cardLands = shopDayPlus(5);
    // Open again after their reversals: the late receipt and the pre-start one; and the card sale of today until it lands.
    const pendingBy = (day: string) => 20000 + 12345 + (cardLands <= day ? 8000 : 0);

    const months = [m3, m2, m1, m0];
    for (const month of months) {
      const lines = moved.filter((line) => line.day.startsWith(month));
      const entered = lines.filter((line) => line.cents > 0);
      const left = lines.filter((line) => line.cents < 0);
      const inCents = sum(entered.map((line) => line.cents));
      const outCents = sum(left.map((line) => -line.cents));
      const summary = await ok(manager, "GET", `/finance/summary?month=${month}`);
      const monthEnd = daysOf(month).at(-1)!;
      assert.deepEqual(
        [summary.balance, summary.inMonth, summary.inMonthCount, summary.outMonth, summary.outMonthCount, summary.beforeStart, summary.projectedEndOfMonth],
        [reais(balance), reais(inCents), entered.length, reais(outCents), left.length, reais(sum(lines.filter((line) => !line.counted).map((line) => line.cents))), reais(month === m0 ? balance + pendingBy(monthEnd) : balanceOn(monthEnd))],
        `summary of ${month}`,
      );

      const received = sum(entered.filter((line) => line.source === "sale").map((line) => line.cents));
      const fromEarlier = sum(entered.filter((line) => line.source === "earlier").map((line) => line.cents));
      const reconciliation = await ok(manager, "GET", `/finance/reconciliation?month=${month}`);
      assert.deepEqual(
        reconciliation,
        { salesInMonth: reais(salesOfMonth[month]!), cardNotYetLanded: reais(salesOfMonth[month]! - received), receivedFromEarlierMonths: reais(fromEarlier), otherInflows: reais(inCents - received - fromEarlier) },
        `reconciliation of ${month}`,
      );
      const expenses = await ok(manager, "GET", `/finance/expenses-by-category?month=${month}`);
      assert.equal(sum(expenses.map((line: { amount: number }) => Math.round(line.amount * 100))), outCents, `expenses of ${month} make up what left`);

      const series = await ok(manager, "GET", `/finance/balance-series?month=${month}`);
      assert.deepEqual(
        series,
        daysOf(month).map((day) => ({
          date: day,
          realized: day <= today ? reais(balanceOn(day)) : null,
          projected: day < today ? null : reais(day === today ? balance : balance + pendingBy(day)),
        })),
        `balance series of ${month}`,
      );

      const closing = await ok(manager, "GET", `/finance/closing?month=${month}`);
      const mine = booked.filter((line) => line.month === month && line.cents !== 0);
      assert.deepEqual(
        closing.map((row: { group: string; categoryName: string; total: number }) => [row.group, row.categoryName, row.total]).sort(),
        mine.map((line) => (line.category === "Energia" || line.category === "Taxa de maquininha" ? ["out", line.category, reais(-line.cents)] : ["in", line.category, reais(line.cents)])).sort(),
        `closing of ${month}`,
      );
    }

    const dre = await ok(manager, "GET", `/finance/reports/dre?from=${m3}&to=${m0}`);
    const perMonth = (filter: (line: Booked) => boolean) => months.map((month) => reais(sum(booked.filter((line) => line.month === month && filter(line)).map((line) => line.cents))));
    const isExpense = (line: Booked) => line.category === "Energia" || line.category === "Taxa de maquininha";
    assert.deepEqual(
      dre.lines.map((line: { key: string; values: number[]; total: number }) => [line.key, line.values, line.total]),
      [
        ["receita_bruta", perMonth((line) => !isExpense(line)), reais(sum(booked.filter((line) => !isExpense(line)).map((line) => line.cents)))],
        ["despesas", perMonth(isExpense), reais(sum(booked.filter(isExpense).map((line) => line.cents)))],
        ["resultado", perMonth(() => true), reais(sum(booked.map((line) => line.cents)))],
      ],
    );
    const fees = dre.lines[1].categories.find((category: { categoryName: string }) => category.categoryName === "Taxa de maquininha");
    assert.deepEqual(fees.values, [0, -3.49, 0, -5.58]);

    // Nothing of today reached the months before it.
    for (const month of [m3, m2]) assert.deepEqual(await monthFigures(manager, month), earlier[month], `${month} after today's reversals and cancels`);
  });

  it("a parcelled card sale waits as one receivable per instalment, a month apart; its receivable is cancelled, never deleted, nor booked again", async () => {
    const manager = await fx.signIn(MANAGER);
    await ok(manager, "POST", "/finance/setup", { openingBalance: 0, backfillSales: false });
    const sale = await ok(manager, "POST", "/sales", { items: [{ productId: "prod-4", quantity: 1, unitPrice: 100.01 }], payments: [{ method: "credito_parcelado", amount: 100.01, installments: 3 }], discount: 0, emitNFCe: false });
    const titleId = `tit-${sale.sale.id}`;
    const rows = async () => (await ok(manager, "GET", "/finance/installments?perPage=100")).data.filter((row: { titleId: string }) => row.titleId === titleId);
    assert.deepEqual(
      (await rows()).map((row: { amount: number; dueDate: string; status: string; expectedMethod: string }) => [row.amount, row.dueDate, row.status, row.expectedMethod]),
      [[33.34, shopDayPlus(30), "open", "credito_parcelado"], [33.34, shopDayPlus(60), "open", "credito_parcelado"], [33.33, shopDayPlus(90), "open", "credito_parcelado"]],
    );
    assert.deepEqual(await ok(manager, "GET", `/finance/titles/${titleId}/removal`), { action: "cancel", blockers: [], reversals: 0, cancelled: false });
    assert.equal((await send(manager, "DELETE", `/finance/titles/${titleId}`)).status, 409);
    await ok(manager, "POST", `/finance/titles/${titleId}/cancel`, { reason: "venda desfeita" });
    assert.deepEqual((await rows()).map((row: { status: string }) => row.status), ["cancelled", "cancelled", "cancelled"]);
    assert.equal(fx.stub.state.finance.titles.filter((title) => title.saleId === sale.sale.id).length, 1);
  });

  it("card money lands once, less the fee: a landing the shop reverses stays reversed, the instalment open", async () => {
    const manager = await fx.signIn(MANAGER);
    // Days a few back may fall in last month, which the seeds close; here no month is closed.
    fx.stub.state.finance.closedMonths.length = 0;
    await ok(manager, "POST", "/finance/setup", { openingBalance: 0, backfillSales: false });
    await ok(manager, "PATCH", "/finance/setup/start-date", { financeStartedAt: shopDayPlus(-10) });
    await ok(manager, "POST", "/finance/payment-terms", { method: "debito", settlementDays: 1, feePercent: 1.99 });
    fx.stub.control.sales.setNow(`${shopDayPlus(-3)}T15:00:00Z`);
    const sale = await ok(manager, "POST", "/sales", { items: [{ productId: "prod-4", quantity: 1, unitPrice: 50 }], payments: [{ method: "debito", amount: 50 }], discount: 0, emitNFCe: false });
    fx.stub.control.sales.setNow(null);
    const titleId = `tit-${sale.sale.id}`;
    const title = await ok(manager, "GET", `/finance/titles/${titleId}`);
    // 1,99 % of 50,00 is 99,5 centavos: 1,00.
    assert.deepEqual(title.settlements.map((settlement: { amount: number; settledAt: string }) => [settlement.amount, settlement.settledAt]), [[50, shopDayPlus(-2)], [-1, shopDayPlus(-2)]]);
    await ok(manager, "POST", `/finance/settlements/${title.settlements[0].id}/reversal`, { reason: "estorno da maquininha" });
    for (let read = 0; read < 2; read += 1) assert.equal((await ok(manager, "GET", "/finance/summary")).balance, 0);
    const row = (await ok(manager, "GET", "/finance/installments?perPage=100")).data.find((candidate: { titleId: string }) => candidate.titleId === titleId);
    assert.deepEqual([row.status, row.paidAmount], ["open", 0]);
    assert.equal((await ok(manager, "GET", `/finance/titles/${titleId}`)).settlements.length, 4);
  });

  it("a cash receipt the shop reverses by hand is money still to receive, never card money in the month's breakdown", async () => {
    const manager = await fx.signIn(MANAGER);
    fx.stub.state.finance.closedMonths.length = 0;
    await ok(manager, "POST", "/finance/setup", { openingBalance: 0, backfillSales: false });
    await ok(manager, "POST", "/finance/payment-terms", { method: "credito", settlementDays: 45, feePercent: null });
    const month = shopToday().slice(0, 7);
    const figures = async () => {
      const [summary, breakdown] = [await ok(manager, "GET", `/finance/summary?month=${month}`), await ok(manager, "GET", `/finance/reconciliation?month=${month}`)];
      return Object.fromEntries(Object.entries({ ...breakdown, inMonth: summary.inMonth, toReceive: summary.toReceive }).map(([key, value]) => [key, Math.round((value as number) * 100)]));
    };
    const before = await figures();
    const sell = (method: string, amount: number) => ok(manager, "POST", "/sales", { items: [{ productId: "prod-4", quantity: 1, unitPrice: amount }], payments: [{ method, amount }], discount: 0, emitNFCe: false });
    const cash = await sell("dinheiro", 50);
    await sell("credito", 80);
    const title = await ok(manager, "GET", `/finance/titles/tit-${cash.sale.id}`);
    // Named by the number the receipt and the sale page show.
    assert.equal(title.description, `Venda #${String(cash.sale.id).slice(-8).toUpperCase()}`);
    const receipt = title.settlements[0];
    await ok(manager, "POST", `/finance/settlements/${receipt.id}/reversal`, { reason: "dinheiro não estava no caixa" });
    const after = await figures();
    const change = Object.fromEntries(Object.keys(after).map((key) => [key, after[key]! - before[key]!]));
    // The cash is owed again within the month; the card money lands in 45 days, past the month's end.
    assert.deepEqual(change, { salesInMonth: 8000, cardNotYetLanded: 8000, receivedFromEarlierMonths: 0, otherInflows: 0, inMonth: 0, toReceive: 5000 });
  });
});
