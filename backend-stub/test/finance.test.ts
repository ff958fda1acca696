import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { payCharge } from "../src/billing/bank.js";
import { shopDayPlus, shopToday } from "../src/shop-day.js";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";

describe("finance", () => {
  const fx = useStub();

  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, headers: res.headers, body: text === "" ? null : JSON.parse(text) };
  };
  const start = async (session: LoginResponse, openingBalance = 100) => {
    const started = await send(session, "POST", "/finance/setup", { openingBalance, backfillSales: false });
    assert.equal(started.status, 204);
  };
  const month = () => shopToday().slice(0, 7);
  const paidNow = (direction: "in" | "out", amount: number, extra: Record<string, unknown> = {}) => ({
    direction, amount, date: shopToday(), categoryId: direction === "in" ? "cat-in-services" : "cat-out-energy", description: "Teste",
    partyType: "none", paidNow: true, cashAccountId: "acc-caixa", idempotencyKey: `entry-${Math.random()}`, ...extra,
  });

  it("refuses cashiers, stores without the feature, reads before the set-up and a second set-up", async () => {
    const manager = await fx.signIn(MANAGER);
    assert.equal((await send(await fx.signIn(CASHIER), "GET", "/finance/setup")).status, 403);
    const before = await send(manager, "GET", "/finance/setup");
    assert.equal(before.body.configured, false);
    assert.equal(before.body.financeStartedAt, null);
    for (const path of ["/finance/summary", "/finance/installments", `/finance/balance-series?month=${month()}`]) {
      const refused = await send(manager, "GET", path);
      assert.deepEqual([path, refused.status, refused.body.message], [path, 409, "O Financeiro ainda não foi iniciado."]);
    }
    await start(manager);
    const again = await send(manager, "POST", "/finance/setup", { openingBalance: 0, backfillSales: false });
    assert.deepEqual([again.status, again.body.message], [409, "O Financeiro já foi iniciado."]);
    const after = await send(manager, "GET", "/finance/setup");
    assert.deepEqual([after.body.configured, after.body.financeStartedAt], [true, shopToday()]);

    fx.stub.state.stores.find((store) => store.id === "store-1")!.features!.find((flag) => flag.featureKey === "finance")!.enabled = false;
    const off = await send(manager, "GET", "/finance/setup");
    assert.deepEqual([off.status, off.body.message], [403, "O Financeiro não está habilitado nesta loja."]);
  });

  it("brings today's sales into the history at the start, counted in the month but not in today's balance", async () => {
    const manager = await fx.signIn(MANAGER);
    // The day's sales before the finance starts at the end of it: Pix, and card money that has not landed.
    for (const [method, amount] of [["pix", 538.98], ["credito", 109.7]] as const) {
      const sold = await send(manager, "POST", "/sales", { items: [{ productId: "prod-4", quantity: 1, unitPrice: amount }], payments: [{ method, amount }], discount: 0, emitNFCe: false });
      assert.equal(sold.status, 201);
    }
    const offered = (await send(manager, "GET", "/finance/setup")).body.backfill;
    assert.equal((await send(manager, "POST", "/finance/setup", { openingBalance: 2000, backfillSales: true })).status, 204);
    const cents = (value: number) => Math.round(value * 100);
    const summary = (await send(manager, "GET", "/finance/summary")).body;
    assert.equal(cents(summary.balance), 200000);
    assert.equal(cents(summary.beforeStart), cents(offered.salesTotal));
    const series = (await send(manager, "GET", `/finance/balance-series?month=${month()}`)).body;
    assert.equal(cents(series.find((point: { date: string }) => point.date === shopToday()).realized), 200000);
  });

  it("refuses entries field by field with Portuguese messages, writing nothing", async () => {
    const admin = await fx.signIn(ADMIN);
    await start(admin);
    const titles = fx.stub.state.finance.titles.length;
    const cases: [string, Record<string, unknown>, number, string][] = [
      ["three decimals", { amount: 10.555 }, 422, "Valor: use no máximo 2 casas decimais."],
      ["a tenth of a centavo", { amount: 0.001 }, 422, "Valor: use no máximo 2 casas decimais."],
      ["plan row with three decimals", { paidNow: false, cashAccountId: undefined, installmentPlan: [{ dueDate: shopToday(), amount: 5.005 }, { dueDate: shopToday(), amount: 4.995 }] }, 422, "Parcela 1: use no máximo 2 casas decimais."],
      ["past the bound", { amount: 1_000_000_000 }, 422, "Valor: o valor passa de R$ 999.999.999,99."],
      ["zero", { amount: 0 }, 422, "Valor: o valor deve ser maior que zero."],
      ["impossible date", { date: "2026-02-30" }, 422, "Data: data inválida."],
      ["cleared date", { date: "" }, 422, "Data: data inválida."],
      ["inactive category", { direction: "in", categoryId: "cat-in-old" }, 422, "Esta categoria está inativa."],
      ["group", { categoryId: "cat-out" }, 422, "Escolha uma categoria, não um grupo."],
      ["wrong direction", { categoryId: "cat-in-sales" }, 422, "Esta categoria é de entrada."],
      ["unknown category", { categoryId: "nope" }, 404, "Categoria não encontrada."],
      ["inactive account", { cashAccountId: "acc-antiga" }, 422, "Esta conta está inativa."],
      ["account of an open entry", { paidNow: false, dueDate: shopToday() }, 422, "A conta só vale para um lançamento pago agora."],
      ["plan not adding up", { paidNow: false, cashAccountId: undefined, installmentPlan: [{ dueDate: shopToday(), amount: 5 }, { dueDate: shopToday(), amount: 4.99 }] }, 422, "A soma das parcelas difere do valor do lançamento."],
      ["charges on a payable", { paidNow: false, cashAccountId: undefined, dueDate: shopToday(), latePenaltyPercent: 2 }, 422, "Um pagamento não leva latePenaltyPercent."],
      ["a rate with three decimals", { direction: "in", categoryId: "cat-in-sales", paidNow: false, cashAccountId: undefined, dueDate: shopToday(), latePenaltyPercent: 0.333 }, 422, "Multa: informe um número de 0 a 100, com no máximo duas casas decimais."],
      ["unknown supplier", { partyType: "supplier", partyId: "nope" }, 404, "Fornecedor não encontrado."],
      ["plan of one row", { paidNow: false, cashAccountId: undefined, installmentPlan: [{ dueDate: shopToday(), amount: 10 }] }, 422, "As parcelas vão de 2 a 60."],
      ["plan and due date", { paidNow: false, cashAccountId: undefined, dueDate: shopToday(), installmentPlan: [{ dueDate: shopToday(), amount: 5 }, { dueDate: shopToday(), amount: 5 }] }, 422, "Informe o vencimento ou as parcelas, não os dois."],
    ];
    for (const [name, change, status, message] of cases) {
      const refused = await send(admin, "POST", "/finance/entries", paidNow("out", 10, change));
      assert.deepEqual([name, refused.status, refused.body?.message], [name, status, message]);
    }
    assert.equal(fx.stub.state.finance.titles.length, titles);
  });

  it("books dates only within five years either side of today, on every road a date comes in", async () => {
    const manager = await fx.signIn(MANAGER);
    await start(manager);
    const today = shopToday();
    const [first, last] = [`${Number(today.slice(0, 4)) - 5}${today.slice(4)}`, `${Number(today.slice(0, 4)) + 5}${today.slice(4)}`].map((day) => (day.endsWith("-02-29") ? day.replace("-29", "-28") : day));
    const dayAfter = (day: string) => new Date(Date.parse(day + "T00:00:00Z") + 86_400_000).toISOString().slice(0, 10);
    const br = (day: string) => `${day.slice(8)}/${day.slice(5, 7)}/${day.slice(0, 4)}`;
    const window = (label: string) => `${label}: use uma data entre ${br(first!)} e ${br(last!)}.`;
    const open = (extra: Record<string, unknown>) => ({ ...paidNow("in", 10), paidNow: false, cashAccountId: undefined, dueDate: today, ...extra });
    const recurrence = (extra: Record<string, unknown>) => ({ direction: "out", amount: 10, categoryId: "cat-out-rent", description: "Aluguel", frequency: "monthly", startDate: today, partyType: "none", idempotencyKey: `entry-${Math.random()}`, ...extra });
    const cases: [string, string, string, Record<string, unknown>, string][] = [
      ["competence in 1900", "POST", "/finance/entries", paidNow("in", 10, { date: "1900-01-01" }), window("Data")],
      ["competence a hundred years ahead", "POST", "/finance/entries", open({ date: "2126-01-01" }), window("Data")],
      ["competence a day past the window", "POST", "/finance/entries", open({ date: dayAfter(last!) }), window("Data")],
      ["due date a hundred years ahead", "POST", "/finance/entries", open({ dueDate: "2126-01-01" }), window("Vencimento")],
      ["plan row in 1900", "POST", "/finance/entries", open({ dueDate: undefined, installmentPlan: [{ dueDate: today, amount: 5 }, { dueDate: "1900-01-01", amount: 5 }] }), window("Parcela 2")],
      ["settlement in 1900", "POST", "/finance/settlements", { cashAccountId: "acc-caixa", settledAt: "1900-01-01", allocations: [] }, window("Data da baixa")],
      ["paid now on a later day", "POST", "/finance/entries", paidNow("out", 10, { date: shopDayPlus(1) }), "Data: um lançamento já pago não pode ter data depois de hoje."],
      ["recurrence starting in 2126", "POST", "/finance/recurrences", recurrence({ startDate: "2126-01-01" }), window("Primeiro vencimento")],
      ["recurrence ending in 2126", "POST", "/finance/recurrences", recurrence({ endDate: "2126-01-01" }), window("Última data")],
      ["start in 1900", "PATCH", "/finance/setup/start-date", { financeStartedAt: "1900-01-01" }, window("Início do controle")],
    ];
    const titles = fx.stub.state.finance.titles.length;
    for (const [name, method, path, body, message] of cases) {
      const refused = await send(manager, method, path, body);
      assert.deepEqual([name, refused.status, refused.body?.message], [name, 422, message]);
    }
    assert.equal(fx.stub.state.finance.titles.length, titles);
    const preview = await send(manager, "GET", "/finance/setup/start-date/preview?date=1900-01-01");
    assert.deepEqual([preview.status, preview.body.blocked], [200, window("Início do controle")]);

    const edges = [open({ date: first, dueDate: last }), paidNow("out", 10, { date: first })];
    for (const body of edges) assert.equal((await send(manager, "POST", "/finance/entries", body)).status, 201);
  });

  it("sums the month in centavos: today's balance, what moved, what is still owed", async () => {
    const manager = await fx.signIn(MANAGER);
    await start(manager, 100);
    for (const body of [paidNow("in", 0.1), paidNow("in", 0.2), paidNow("out", 9.46)]) {
      assert.equal((await send(manager, "POST", "/finance/entries", body)).status, 201);
    }
    const later = shopDayPlus(3);
    const payable = { ...paidNow("out", 100), paidNow: false, cashAccountId: undefined, installmentPlan: [{ dueDate: later, amount: 33.34 }, { dueDate: shopDayPlus(33), amount: 33.33 }, { dueDate: shopDayPlus(63), amount: 33.33 }] };
    assert.equal((await send(manager, "POST", "/finance/entries", payable)).status, 201);
    const summary = (await send(manager, "GET", "/finance/summary")).body;
    assert.equal(summary.balance, 90.84);
    assert.equal(summary.inMonth, 0.3);
    assert.deepEqual([summary.inMonthCount, summary.outMonth, summary.outMonthCount], [2, 9.46, 1]);
    assert.equal(summary.payableDueThisWeekCount, 1);

    const dueSoon = await send(manager, "GET", `/finance/installments?dueTo=${shopDayPlus(7)}&pending=true&perPage=5&direction=payable`);
    assert.deepEqual(dueSoon.body.data.map((row: { amount: number; number: number; installmentCount: number }) => [row.amount, row.number, row.installmentCount]), [[33.34, 1, 3]]);
    assert.equal(dueSoon.body.total, 1);
    const expenses = await send(manager, "GET", `/finance/expenses-by-category?month=${month()}`);
    assert.deepEqual(expenses.body, [{ categoryName: "Energia", amount: 9.46 }]);
    const series = await send(manager, "GET", `/finance/balance-series?month=${month()}`);
    const todayPoint = series.body.find((point: { date: string }) => point.date === shopToday());
    assert.equal(todayPoint.realized, 90.84);
    assert.equal(todayPoint.projected, 90.84);
  });

  it("answers what a late receivable is due with penalty and interest in whole centavos, halves up", async () => {
    const manager = await fx.signIn(MANAGER);
    await start(manager);
    const late = (amount: number, days: number, penalty: number | null, interest: number | null) => ({
      ...paidNow("in", amount), paidNow: false, cashAccountId: undefined, dueDate: shopDayPlus(-days), latePenaltyPercent: penalty, monthlyInterestPercent: interest,
    });
    const cases: [number, number, number | null, number | null, number][] = [
      [15, 1, 2.3, null, 15.35],
      [100, 15, null, 1, 100.5],
      [100, 3, 2, 1, 102.1],
    ];
    for (const [amount, days, penalty, interest] of cases) {
      assert.equal((await send(manager, "POST", "/finance/entries", late(amount, days, penalty, interest))).status, 201);
    }
    const rows = (await send(manager, "GET", "/finance/installments?overdue=true&direction=receivable")).body.data;
    const ours = rows.filter((row: { description: string }) => row.description === "Teste");
    assert.deepEqual(ours.map((row: { dueAmount: number }) => row.dueAmount).sort((a: number, b: number) => a - b), cases.map((c) => c[4]).sort((a, b) => a - b));
    assert.ok(ours.every((row: { overdue: boolean; status: string }) => row.overdue && row.status === "open"));
  });

  it("books a retried entry once under the same key and a corrected one under a new key", async () => {
    const manager = await fx.signIn(MANAGER);
    await start(manager);
    const body = paidNow("in", 50, { idempotencyKey: "entry-1-abc" });
    const first = await send(manager, "POST", "/finance/entries", body);
    const retry = await send(manager, "POST", "/finance/entries", body);
    assert.equal(retry.headers.get("Idempotent-Replayed"), "true");
    assert.equal(retry.body.id, first.body.id);
    const reused = await send(manager, "POST", "/finance/entries", { ...body, amount: 60 });
    assert.equal(reused.status, 422);
    const corrected = await send(manager, "POST", "/finance/entries", { ...body, amount: 60, idempotencyKey: "entry-2-def" });
    assert.equal(corrected.status, 201);
    const summary = (await send(manager, "GET", "/finance/summary")).body;
    assert.deepEqual([summary.inMonth, summary.inMonthCount, summary.balance], [110, 2, 210]);
  });

  it("a retried plan books its instalments once; the corrected plan books the correction", async () => {
    const manager = await fx.signIn(MANAGER);
    await start(manager);
    const rows = (amounts: number[]) => amounts.map((amount, index) => ({ dueDate: shopDayPlus(30 * (index + 1)), amount }));
    const plan = { ...paidNow("out", 90), paidNow: false, cashAccountId: undefined, idempotencyKey: "entry-3-ghi", installmentPlan: rows([30, 30, 30]) };
    const first = await send(manager, "POST", "/finance/entries", plan);
    const retry = await send(manager, "POST", "/finance/entries", plan);
    assert.deepEqual([first.status, retry.status, retry.body.id], [201, 201, first.body.id]);
    const corrected = await send(manager, "POST", "/finance/entries", { ...plan, amount: 100, installmentPlan: rows([33.34, 33.33, 33.33]), idempotencyKey: "entry-4-jkl" });
    assert.equal(corrected.status, 201);
    const payables = (await send(manager, "GET", "/finance/installments?direction=payable&pending=true")).body;
    const byTitle = (id: string) => payables.data.filter((row: { titleId: string }) => row.titleId === id).map((row: { amount: number }) => row.amount);
    assert.deepEqual([payables.total, byTitle(first.body.id), byTitle(corrected.body.id)], [6, [30, 30, 30], [33.34, 33.33, 33.33]]);
  });

  it("suggests earlier descriptions of one direction, latest first, each once", async () => {
    const manager = await fx.signIn(MANAGER);
    await start(manager);
    for (const [direction, description] of [["out", "Conta de luz"], ["out", "Conta de água"], ["out", "Conta de luz"], ["in", "Conta corrente"]] as const) {
      assert.equal((await send(manager, "POST", "/finance/entries", paidNow(direction, 10, { description }))).status, 201);
    }
    const found = await send(manager, "GET", `/finance/descriptions?q=${encodeURIComponent("CONTA DE")}&direction=payable`);
    assert.deepEqual(found.body, ["Conta de luz", "Conta de água"]);
    assert.deepEqual((await send(manager, "GET", "/finance/descriptions?q=agua&direction=payable")).body, ["Conta de água"]);
    for (const path of ["/finance/descriptions?q=co&direction=out", "/finance/descriptions?q=c&direction=payable"]) {
      assert.deepEqual([path, (await send(manager, "GET", path)).status], [path, 400]);
    }
  });

  it("owns the titles that billing collects: a new open receivable is previewed for boletos", async () => {
    const manager = await fx.signIn(MANAGER);
    await start(manager);
    const created = await send(manager, "POST", "/finance/entries", { ...paidNow("in", 30), paidNow: false, cashAccountId: undefined, partyType: "customer", partyId: "cust-1", dueDate: shopDayPlus(10) });
    const preview = await send(manager, "GET", `/billing/titles/${encodeURIComponent(created.body.id)}/preview`);
    assert.equal(preview.status, 200);
    const payable = await send(manager, "POST", "/finance/entries", { ...paidNow("out", 30), paidNow: false, cashAccountId: undefined, dueDate: shopDayPlus(10) });
    assert.equal((await send(manager, "GET", `/billing/titles/${encodeURIComponent(payable.body.id)}/preview`)).status, 404);
  });

  it("a boleto paid at the bank in production settles its installment in finance", async () => {
    const manager = await fx.signIn(MANAGER);
    await start(manager, 0);
    const charge = fx.stub.state.billing.charges.find((candidate) => candidate.id === "chg-903")!;
    charge.environment = "producao";
    payCharge(fx.stub.state.finance, charge, new Date().toISOString());
    const summary = (await send(manager, "GET", "/finance/summary")).body;
    assert.deepEqual([summary.balance, summary.inMonth, summary.inMonthCount], [150, 150, 1]);
    const settled = await send(manager, "GET", "/finance/installments?status=settled&direction=receivable");
    assert.ok(settled.body.data.some((row: { id: string; paidAmount: number }) => row.id === charge.installmentId && row.paidAmount === 150));
  });

  it("lists cash accounts with their state and only leaf categories of a direction when asked", async () => {
    const manager = await fx.signIn(MANAGER);
    await start(manager);
    const accounts = await send(manager, "GET", "/finance/cash-accounts");
    assert.deepEqual(accounts.body.find((account: { id: string }) => account.id === "acc-caixa"), { id: "acc-caixa", name: "Caixa da loja", active: true, systemKey: "caixa" });
    const leaves = await send(manager, "GET", "/finance/categories?direction=in&leavesOnly=true");
    assert.deepEqual(leaves.body.map((category: { id: string }) => category.id), ["cat-in-sales", "cat-in-services", "cat-in-old", "cat-in-penalties", "cat-in-interest"]);
    for (const path of ["/finance/categories?direction=receivable", "/finance/installments?status=late", `/finance/summary?month=${month()}-01`, "/finance/installments?dueTo=2026-02-30"]) {
      assert.deepEqual([path, (await send(manager, "GET", path)).status], [path, 400]);
    }
  });
});
