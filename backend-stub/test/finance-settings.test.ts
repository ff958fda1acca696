import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { shopDayPlus, shopToday } from "../src/shop-day.js";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";

describe("finance settings: start date and payment terms", () => {
  const fx = useStub();

  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, body: text === "" ? null : JSON.parse(text) };
  };
  const paidNow = (direction: "in" | "out", amount: number) => ({
    direction, amount, date: shopToday(), categoryId: direction === "in" ? "cat-in-services" : "cat-out-energy", description: "Teste", partyType: "none", paidNow: true, cashAccountId: "acc-caixa",
  });

  it("previews a start date, moves it, and today's balance follows", async () => {
    const manager = await fx.signIn(MANAGER);
    const early = await send(manager, "GET", `/finance/setup/start-date/preview?date=${shopToday()}`);
    assert.deepEqual([early.status, early.body.message], [409, "O Financeiro ainda não foi iniciado."]);
    assert.equal((await send(manager, "POST", "/finance/setup", { openingBalance: 10, backfillSales: false })).status, 204);
    for (const body of [paidNow("in", 100), paidNow("out", 250)]) assert.equal((await send(manager, "POST", "/finance/entries", body)).status, 201);
    const balance = async () => (await send(manager, "GET", "/finance/summary")).body.balance;
    assert.equal(await balance(), -140);

    const tomorrow = shopDayPlus(1);
    const later = await send(manager, "GET", `/finance/setup/start-date/preview?date=${tomorrow}`);
    assert.deepEqual(later.body, { candidate: tomorrow, balanceNow: -140, balanceWithCandidate: 10, settlementsMoved: 2, delta: 150, blocked: "A data não pode ser depois de hoje." });
    const yesterday = shopDayPlus(-1);
    const same = await send(manager, "GET", `/finance/setup/start-date/preview?date=${yesterday}`);
    assert.deepEqual([same.body.delta, same.body.settlementsMoved, same.body.blocked], [0, 0, null]);
    for (const [path, message] of [["/finance/setup/start-date/preview", "Informe a data (AAAA-MM-DD)."], ["/finance/setup/start-date/preview?date=2026-02-30", "Data inválida: use AAAA-MM-DD."]] as const) {
      const refused = await send(manager, "GET", path);
      assert.deepEqual([refused.status, refused.body.message], [400, message]);
    }
    for (const [body, message] of [[{ financeStartedAt: tomorrow }, "A data não pode ser depois de hoje."], [{ financeStartedAt: "2026-13-01" }, "Início do controle: data inválida."], [{}, "Início do controle: data inválida."]] as const) {
      const refused = await send(manager, "PATCH", "/finance/setup/start-date", body);
      assert.deepEqual([refused.status, refused.body.message], [422, message]);
    }
    const moved = await send(manager, "PATCH", "/finance/setup/start-date", { financeStartedAt: yesterday });
    assert.deepEqual([moved.status, moved.body.configured, moved.body.financeStartedAt], [200, true, yesterday]);
    assert.equal(await balance(), -140);

    // Settlements from before the start: an earlier start brings them back into the balance.
    for (const settlement of fx.stub.state.finance.settlements) settlement.settledAt = shopDayPlus(-3);
    assert.equal(await balance(), 10);
    const preview = await send(manager, "GET", `/finance/setup/start-date/preview?date=${shopDayPlus(-5)}`);
    assert.deepEqual([preview.body.balanceNow, preview.body.balanceWithCandidate, preview.body.delta, preview.body.settlementsMoved], [10, -140, -150, 2]);
    assert.equal((await send(manager, "PATCH", "/finance/setup/start-date", { financeStartedAt: shopDayPlus(-5) })).status, 200);
    assert.equal(await balance(), -140);
    assert.equal((await send(await fx.signIn(CASHIER), "PATCH", "/finance/setup/start-date", { financeStartedAt: yesterday })).status, 403);
  });

  it("answers a term per method and saves one, refusing what does not fit", async () => {
    const admin = await fx.signIn(ADMIN);
    const terms = (await send(admin, "GET", "/finance/payment-terms")).body;
    assert.deepEqual(terms.map((term: { method: string }) => term.method), ["dinheiro", "pix", "debito", "credito", "credito_parcelado", "cartao"]);
    assert.deepEqual(terms[3], { method: "credito", label: null, settlementDays: 30, feePercent: null });
    const cases: [Record<string, unknown>, string][] = [
      [{ method: "boleto", settlementDays: 1 }, "Forma de pagamento inválida."],
      [{ method: "credito", settlementDays: 1.5 }, "Cai em: informe um número inteiro de dias de 0 a 365."],
      [{ method: "credito", settlementDays: -1 }, "Cai em: informe um número inteiro de dias de 0 a 365."],
      [{ method: "credito" }, "Cai em: informe um número inteiro de dias de 0 a 365."],
      [{ method: "credito", settlementDays: 30, feePercent: 100.01 }, "Taxa: informe um percentual de 0 a 100, com até 2 casas decimais."],
      [{ method: "credito", settlementDays: 30, feePercent: 3.499 }, "Taxa: informe um percentual de 0 a 100, com até 2 casas decimais."],
      [{ method: "credito", settlementDays: 30, feePercent: "3,49" }, "Taxa: informe um percentual de 0 a 100, com até 2 casas decimais."],
      [{ method: "credito", settlementDays: 30, label: "  " }, "Nome da maquininha: de 1 a 60 caracteres."],
    ];
    for (const [body, message] of cases) {
      const refused = await send(admin, "POST", "/finance/payment-terms", body);
      assert.deepEqual([JSON.stringify(body), refused.status, refused.body.message], [JSON.stringify(body), 422, message]);
    }
    assert.equal((await send(admin, "POST", "/finance/payment-terms", { method: "credito", label: " Stone ", settlementDays: 2, feePercent: 3.49 })).status, 204);
    assert.equal((await send(admin, "POST", "/finance/payment-terms", { method: "credito", settlementDays: 1 })).status, 204);
    const saved = (await send(admin, "GET", "/finance/payment-terms")).body;
    assert.deepEqual(saved[3], { method: "credito", label: null, settlementDays: 1, feePercent: 3.49 });
    assert.deepEqual(saved[2], terms[2]);
    assert.equal((await send(await fx.signIn(CASHIER), "GET", "/finance/payment-terms")).status, 403);
  });
});
