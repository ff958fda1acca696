import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { CLOSED_MONTH_MESSAGE } from "../src/finance/closed-months.js";
import type { LoginResponse } from "../src/index.js";
import { shopDayPlus, shopToday } from "../src/shop-day.js";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";

describe("finance settlements, reversals and removal", () => {
  const fx = useStub();

  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, headers: res.headers, body: text === "" ? null : JSON.parse(text) };
  };
  const month = () => shopToday().slice(0, 7);
  async function started(email = MANAGER) {
    const session = await fx.signIn(email);
    assert.equal((await send(session, "POST", "/finance/setup", { openingBalance: 0, backfillSales: false })).status, 204);
    return session;
  }
  /** An open entry of one installment; answers the installment's row. */
  async function openEntry(session: LoginResponse, direction: "in" | "out", amount: number, dueDate: string, rates: Record<string, number> = {}) {
    const created = await send(session, "POST", "/finance/entries", {
      direction, amount, date: dueDate, categoryId: direction === "in" ? "cat-in-services" : "cat-out-energy", description: `Conta ${amount}`,
      partyType: "none", paidNow: false, dueDate, ...rates,
    });
    assert.equal(created.status, 201);
    const rows = await send(session, "GET", "/finance/installments?perPage=100");
    return rows.body.data.find((row: { titleId: string }) => row.titleId === created.body.id);
  }
  const settle = (session: LoginResponse, installmentId: string, amount: number, extra: Record<string, unknown> = {}) =>
    send(session, "POST", "/finance/settlements", { cashAccountId: "acc-caixa", settledAt: shopToday(), allocations: [{ installmentId, amount }], idempotencyKey: `settle-${installmentId}-${Math.random()}`, ...extra });
  const summary = async (session: LoginResponse) => (await send(session, "GET", `/finance/summary?month=${month()}`)).body;
  const row = async (session: LoginResponse, id: string) => (await send(session, "GET", "/finance/installments?perPage=100")).body.data.find((candidate: { id: string }) => candidate.id === id);

  it("refuses settlements field by field, the cashier and before the set-up, writing nothing", async () => {
    const cashier = await fx.signIn(CASHIER);
    assert.equal((await settle(cashier, "x", 1)).status, 403);
    const early = await settle(await fx.signIn(ADMIN), "x", 1);
    assert.deepEqual([early.status, early.body.message], [409, "O Financeiro ainda não foi iniciado."]);
    const manager = await started();
    const receivable = await openEntry(manager, "in", 100, shopToday());
    const payable = await openEntry(manager, "out", 50, shopToday());
    const done = await openEntry(manager, "in", 10, shopToday());
    assert.equal((await settle(manager, done.id, 10)).status, 201);
    const removed = await openEntry(manager, "in", 20, shopToday());
    assert.equal((await send(manager, "POST", `/finance/titles/${removed.titleId}/cancel`, { reason: "lançado em dobro" })).status, 204);
    const count = fx.stub.state.finance.settlements.length;
    const cases: [string, Record<string, unknown>, number, string][] = [
      ["unknown account", { cashAccountId: "nope" }, 404, "Conta não encontrada."],
      ["inactive account", { cashAccountId: "acc-antiga" }, 422, "Esta conta está inativa."],
      ["impossible date", { settledAt: "2026-02-30" }, 422, "Data da baixa: data inválida."],
      ["tomorrow", { settledAt: shopDayPlus(1) }, 422, "Data da baixa: não pode ser depois de hoje."],
      ["no allocation", { allocations: [] }, 422, "Informe de 1 a 60 parcelas na baixa."],
      ["unknown installment", { allocations: [{ installmentId: "nope", amount: 1 }] }, 404, "Parcela não encontrada."],
      ["twice the same installment", { allocations: [{ installmentId: receivable.id, amount: 1 }, { installmentId: receivable.id, amount: 1 }] }, 422, "Uma parcela aparece duas vezes na baixa."],
      ["more than is open", { allocations: [{ installmentId: receivable.id, amount: 100.01 }] }, 422, "Parcela 1: o valor passa do que está em aberto (100,00)."],
      ["three decimals", { allocations: [{ installmentId: receivable.id, amount: 9.999 }] }, 422, "Parcela 1: use no máximo 2 casas decimais."],
      ["settled already", { allocations: [{ installmentId: done.id, amount: 10 }] }, 409, "Esta parcela já está quitada."],
      ["cancelled", { allocations: [{ installmentId: removed.id, amount: 20 }] }, 409, "Esta parcela está cancelada."],
      ["receivable and payable together", { allocations: [{ installmentId: receivable.id, amount: 1 }, { installmentId: payable.id, amount: 1 }] }, 422, "Uma baixa não mistura contas a receber e a pagar."],
      ["actual amount of a payable", { allocations: [{ installmentId: payable.id, amount: 50 }], actualAmount: 49 }, 422, "O valor diferente só vale para recebimentos."],
      ["actual amount zero", { actualAmount: 0 }, 422, "Valor recebido: o valor deve ser maior que zero."],
      ["empty method", { method: " " }, 422, "Forma de pagamento inválida."],
    ];
    for (const [name, change, status, message] of cases) {
      const refused = await settle(manager, receivable.id, 100, change);
      assert.deepEqual([name, refused.status, refused.body?.message], [name, status, message]);
    }
    assert.equal(fx.stub.state.finance.settlements.length, count);
    assert.equal((await row(manager, receivable.id)).status, "open");
  });

  it("a late receipt books its charges as penalty and interest; the reversal takes them back and reopens it", async () => {
    const manager = await started();
    const base = (await summary(manager)).toReceive;
    const late = await openEntry(manager, "in", 100, shopDayPlus(-15), { latePenaltyPercent: 2, monthlyInterestPercent: 1 });
    assert.equal(late.dueAmount, 102.5);
    const settled = await settle(manager, late.id, 100, { actualAmount: 102.5 });
    assert.equal(settled.status, 201);
    assert.deepEqual([(await summary(manager)).balance, (await summary(manager)).inMonth, (await row(manager, late.id)).status], [102.5, 102.5, "settled"]);

    const title = (await send(manager, "GET", `/finance/titles/${late.titleId}`)).body;
    const [main, ...sides] = title.settlements;
    assert.deepEqual([main.id, main.amount, main.parentSettlementId], [settled.body.id, 100, null]);
    assert.deepEqual(sides.map((side: { amount: number; parentSettlementId: string }) => [side.amount, side.parentSettlementId]), [[2, main.id], [0.5, main.id]]);
    assert.deepEqual(fx.stub.state.finance.settlements.filter((s) => s.parentSettlementId === main.id).map((s) => s.categoryId), ["cat-in-penalties", "cat-in-interest"]);

    const refusals: [string, Record<string, unknown>, number, string][] = [
      [`/finance/settlements/${sides[0].id}/reversal`, { reason: "engano" }, 409, "Juros, multa ou taxa de outra baixa: estorne a baixa principal."],
      [`/finance/settlements/${main.id}/reversal`, { reason: " ab " }, 422, "Escreva o motivo do estorno (pelo menos 3 letras)."],
      [`/finance/settlements/${main.id}/reversal`, { reason: "x".repeat(256) }, 422, "O motivo tem no máximo 255 caracteres."],
      ["/finance/settlements/nope/reversal", { reason: "engano" }, 404, "Baixa não encontrada."],
    ];
    for (const [path, body, status, message] of refusals) {
      const refused = await send(manager, "POST", path, body);
      assert.deepEqual([path, refused.status, refused.body.message], [path, status, message]);
    }
    const reversed = await send(manager, "POST", `/finance/settlements/${main.id}/reversal`, { reason: " baixa por engano " });
    assert.equal(reversed.status, 201);
    const after = await summary(manager);
    assert.deepEqual([after.balance, after.inMonth, after.inMonthCount, after.outMonth, after.toReceive], [0, 0, 0, 0, base + 100]);
    assert.deepEqual([(await row(manager, late.id)).status, (await row(manager, late.id)).paidAmount], ["open", 0]);
    const reversal = (await send(manager, "GET", `/finance/titles/${late.titleId}`)).body.settlements.find((s: { id: string }) => s.id === reversed.body.id);
    assert.deepEqual([reversal.amount, reversal.reversesId, reversal.reversalReason, reversal.settledAt], [-100, main.id, "baixa por engano", shopToday()]);
    for (const [id, message] of [[main.id, "Esta baixa já foi estornada."], [reversal.id, "Um estorno não se estorna."]]) {
      const again = await send(manager, "POST", `/finance/settlements/${id}/reversal`, { reason: "de novo" });
      assert.deepEqual([again.status, again.body.message], [409, message]);
    }
  });

  it("a card shortfall settles the face value and books the fee as an expense of its own", async () => {
    const manager = await started();
    const base = (await summary(manager)).toReceive;
    const card = await openEntry(manager, "in", 100, shopToday());
    assert.equal((await settle(manager, card.id, 100, { actualAmount: 96.51, method: "credito" })).status, 201);
    const figures = await summary(manager);
    assert.deepEqual([figures.balance, figures.inMonth, figures.outMonth, figures.toReceive], [96.51, 100, 3.49, base]);
    assert.deepEqual((await row(manager, card.id)).status, "settled");
    const expenses = (await send(manager, "GET", `/finance/expenses-by-category?month=${month()}`)).body;
    assert.deepEqual(expenses, [{ categoryName: "Taxa de maquininha", amount: 3.49 }]);

    // The fee is learnt for the method until the store types one of its own.
    const fee = async (method: string) => (await send(manager, "GET", "/finance/payment-terms")).body.find((term: { method: string }) => term.method === method).feePercent;
    assert.deepEqual([await fee("credito"), await fee("debito")], [3.49, null]);
    assert.equal((await send(manager, "POST", "/finance/payment-terms", { method: "credito", settlementDays: 30, feePercent: 2.5 })).status, 204);
    const second = await openEntry(manager, "in", 200, shopToday());
    assert.equal((await settle(manager, second.id, 200, { actualAmount: 190, method: "credito" })).status, 201);
    assert.equal((await send(manager, "POST", "/finance/payment-terms", { method: "credito", settlementDays: 2 })).status, 204);
    assert.equal(await fee("credito"), 2.5);
  });

  it("a part payment leaves the rest to receive or pay, in centavos", async () => {
    const manager = await started();
    const rent = await openEntry(manager, "out", 100, shopDayPlus(3));
    assert.equal((await settle(manager, rent.id, 9.46)).status, 201);
    const partial = await row(manager, rent.id);
    assert.deepEqual([partial.status, partial.paidAmount, partial.dueAmount], ["partial", 9.46, 90.54]);
    const pending = (await send(manager, "GET", "/finance/installments?pending=true&direction=payable")).body.data.map((candidate: { id: string }) => candidate.id);
    assert.ok(pending.includes(rent.id));
    const figures = await summary(manager);
    assert.deepEqual([figures.toPay, figures.balance], [90.54, -9.46]);
  });

  it("a retried settlement with the same key books once; the key reused with another body is refused", async () => {
    const manager = await started();
    const receivable = await openEntry(manager, "in", 100, shopToday());
    const body = { cashAccountId: "acc-caixa", settledAt: shopToday(), allocations: [{ installmentId: receivable.id, amount: 100 }], idempotencyKey: `settle-${receivable.id}-1` };
    const first = await send(manager, "POST", "/finance/settlements", body);
    const retry = await send(manager, "POST", "/finance/settlements", body);
    assert.deepEqual([first.status, retry.status, retry.body.id, retry.headers.get("Idempotent-Replayed")], [201, 201, first.body.id, "true"]);
    const reused = await send(manager, "POST", "/finance/settlements", { ...body, cashAccountId: "acc-banco" });
    assert.equal(reused.status, 422);
    assert.equal((await summary(manager)).balance, 100);
  });

  it("a closed month takes no settlement dated inside it, nor a reversal or a cancel while today's month is closed", async () => {
    const manager = await started();
    const closed = fx.stub.state.finance.closedMonths;
    const paid = await openEntry(manager, "out", 40, shopToday());
    const open = await openEntry(manager, "in", 25, shopToday());
    const inLastMonth = await settle(manager, paid.id, 40, { settledAt: `${closed[0]!.month}-15` });
    assert.deepEqual([inLastMonth.status, inLastMonth.body.message], [409, CLOSED_MONTH_MESSAGE]);
    assert.equal(fx.stub.state.finance.settlements.length, 0);
    const settled = await settle(manager, paid.id, 40);
    assert.equal(settled.status, 201);

    closed.push({ storeId: manager.user.storeId!, month: month(), closedAt: new Date().toISOString() });
    const refusals: [string, () => ReturnType<typeof send>][] = [
      ["a settlement dated today", () => settle(manager, open.id, 25)],
      ["a reversal, dated today", () => send(manager, "POST", `/finance/settlements/${settled.body.id}/reversal`, { reason: "baixa por engano" })],
      ["a cancel that reverses today", () => send(manager, "POST", `/finance/titles/${paid.titleId}/cancel`, { reason: "lançado em dobro" })],
    ];
    for (const [what, request] of refusals) {
      const answer = await request();
      assert.deepEqual([answer.status, answer.body.message], [409, CLOSED_MONTH_MESSAGE], what);
    }
    assert.equal(fx.stub.state.finance.settlements.length, 1);
    assert.deepEqual([(await row(manager, paid.id)).status, (await row(manager, open.id)).status], ["settled", "open"]);
  });

  it("a closed month's closing stays as it was: no entry with competence inside it, no delete of one, no cancel dated in it", async () => {
    const manager = await started();
    const closed = fx.stub.state.finance.closedMonths;
    const [lastMonth] = closed.splice(0, closed.length);
    const inside = `${lastMonth!.month}-15`;
    const booked = await openEntry(manager, "out", 70, inside);
    closed.push(lastMonth!);
    const closing = (await send(manager, "GET", `/finance/closing?month=${lastMonth!.month}`)).body;
    assert.deepEqual(closing.map((row: { categoryName: string; total: number }) => [row.categoryName, row.total]), [["Energia", 70]]);

    const entry = (extra: Record<string, unknown>) => ({ direction: "in", amount: 10, date: inside, categoryId: "cat-in-services", description: "Atrasado", partyType: "none", idempotencyKey: `entry-${Math.random()}`, ...extra });
    const untouched = await openEntry(manager, "in", 15, shopToday());
    const refusals: [string, () => ReturnType<typeof send>][] = [
      ["an entry paid inside it", () => send(manager, "POST", "/finance/entries", entry({ paidNow: true, cashAccountId: "acc-caixa" }))],
      ["an open entry with competence inside it", () => send(manager, "POST", "/finance/entries", entry({ paidNow: false, dueDate: shopDayPlus(10) }))],
      ["a recurrence whose first occurrence falls inside it", () => send(manager, "POST", "/finance/recurrences", { ...entry({}), frequency: "monthly", startDate: inside })],
      ["deleting an entry of it", () => send(manager, "DELETE", `/finance/titles/${booked.titleId}`)],
    ];
    for (const [what, request] of refusals) {
      const answer = await request();
      assert.deepEqual([answer.status, answer.body.message], [409, CLOSED_MONTH_MESSAGE], what);
    }
    closed.push({ storeId: manager.user.storeId!, month: month(), closedAt: new Date().toISOString() });
    const cancel = await send(manager, "POST", `/finance/titles/${untouched.titleId}/cancel`, { reason: "lançado em dobro" });
    assert.deepEqual([cancel.status, cancel.body.message], [409, CLOSED_MONTH_MESSAGE], "a cancel, dated today, while today's month is closed");
    assert.deepEqual((await send(manager, "GET", `/finance/closing?month=${lastMonth!.month}`)).body, closing);
    assert.equal(fx.stub.state.finance.recurrences.length, 0);
  });

  it("deletes an untouched title, cancels one with history after reversing it, and says what blocks", async () => {
    const manager = await started();
    const base = (await summary(manager)).toReceive;
    const untouched = await openEntry(manager, "in", 40, shopDayPlus(5));
    assert.deepEqual((await send(manager, "GET", `/finance/titles/${untouched.titleId}/removal`)).body, { action: "delete", blockers: [], reversals: 0, cancelled: false });
    const refusedCancel = await send(manager, "POST", `/finance/titles/${untouched.titleId}/cancel`, { reason: "ab" });
    assert.deepEqual([refusedCancel.status, refusedCancel.body.message], [422, "Escreva o motivo do cancelamento (pelo menos 3 letras)."]);
    assert.equal((await send(manager, "DELETE", `/finance/titles/${untouched.titleId}`)).status, 204);
    assert.equal((await send(manager, "GET", `/finance/titles/${untouched.titleId}`)).status, 404);
    assert.equal((await send(manager, "DELETE", `/finance/titles/${untouched.titleId}`)).body.message, "Lançamento não encontrado.");

    const paid = await openEntry(manager, "in", 60, shopToday());
    assert.equal((await settle(manager, paid.id, 60)).status, 201);
    assert.deepEqual((await send(manager, "GET", `/finance/titles/${paid.titleId}/removal`)).body, { action: "cancel", blockers: [], reversals: 1, cancelled: false });
    const refusedDelete = await send(manager, "DELETE", `/finance/titles/${paid.titleId}`);
    assert.deepEqual([refusedDelete.status, refusedDelete.body.message], [409, "Este lançamento já teve baixa, boleto ou cobrança: cancele em vez de excluir."]);
    assert.equal((await send(manager, "POST", `/finance/titles/${paid.titleId}/cancel`, { reason: " pedido cancelado pelo cliente " })).status, 204);
    const cancelled = await row(manager, paid.id);
    assert.deepEqual([cancelled.status, cancelled.cancelReason], ["cancelled", "pedido cancelado pelo cliente"]);
    const figures = await summary(manager);
    assert.deepEqual([figures.balance, figures.inMonth, figures.toReceive], [0, 0, base]);
    const again = await send(manager, "GET", `/finance/titles/${paid.titleId}/removal`);
    assert.deepEqual(again.body, { action: "cancel", blockers: ["Este lançamento já está cancelado."], reversals: 0, cancelled: true });
    assert.equal((await send(manager, "POST", `/finance/titles/${paid.titleId}/cancel`, { reason: "de novo" })).status, 409);

    const billed = await openEntry(manager, "in", 80, shopDayPlus(5));
    fx.stub.state.billing.charges.push({ id: "chg-x", storeId: "store-1", titleId: billed.titleId, installmentId: billed.id, status: "registrado" } as never);
    const blocked = await send(manager, "GET", `/finance/titles/${billed.titleId}/removal`);
    assert.deepEqual([blocked.body.action, blocked.body.blockers], ["cancel", ["Este lançamento tem boleto em aberto no banco. Cancele o boleto antes, para o cliente não pagar."]]);
    assert.equal((await send(manager, "POST", `/finance/titles/${billed.titleId}/cancel`, { reason: "cliente desistiu" })).status, 409);
  });
});
