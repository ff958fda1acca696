import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { shopToday } from "../src/shop-day.js";
import { ADMIN, useStub } from "./support.js";

// One boleto at a time from the accounts page: asking the bank about a slip it saw paid books the
// payment in finance once; a payment finance cannot take says why.
describe("billing: one slip's status", () => {
  const fx = useStub();
  const state = () => fx.stub.state;

  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, body: text === "" ? null : JSON.parse(text) };
  };
  const installment = (id: string) => state().finance.titles.flatMap((title) => title.installments).find((candidate) => candidate.id === id)!;

  it("a slip paid at the bank turns paid on refresh and its instalment settled, once; before the bank saw it nothing changes", async () => {
    const admin = await fx.signIn(ADMIN);
    state().billing.accounts.get("store-1")!.environment = "producao";
    const issued = await send(admin, "POST", "/billing/installments/tit-4-inst-1/boleto");
    const path = `/billing/charges/${encodeURIComponent(issued.body.id)}/refresh`;
    const unpaid = await send(admin, "POST", path);
    assert.deepEqual([unpaid.status, unpaid.body.status, installment("tit-4-inst-1").status], [200, "registrado", "aberta"]);

    state().billing.bankPayments.set(issued.body.id, "2026-03-10T13:00:00.000Z");
    const paid = await send(admin, "POST", path);
    assert.deepEqual([paid.body.status, paid.body.paidAmount, paid.body.settlementSkippedReason], ["liquidado", 150, null]);
    assert.equal(installment("tit-4-inst-1").status, "paga");
    const again = await send(admin, "POST", path);
    assert.equal(again.body.status, "liquidado");
    assert.equal(state().finance.settlements.filter((settlement) => settlement.installmentId === "tit-4-inst-1").length, 1);
  });

  it("a slip paid on a day of a closed month is booked today, and the closed month's figures stay as they were", async () => {
    const admin = await fx.signIn(ADMIN);
    assert.equal((await send(admin, "POST", "/finance/setup", { openingBalance: 0, backfillSales: false })).status, 204);
    state().finance.setups[0]!.financeStartedAt = "2026-11-01";
    state().billing.accounts.get("store-1")!.environment = "producao";
    const issued = await send(admin, "POST", "/billing/installments/tit-4-inst-1/boleto");
    state().finance.closedMonths = [{ storeId: "store-1", month: "2026-11", closedAt: "2026-12-01T12:00:00.000Z" }];
    const november = async () => Math.round((await send(admin, "GET", "/finance/summary?month=2026-11")).body.inMonth * 100);
    const before = await november();
    state().billing.bankPayments.set(issued.body.id, "2026-11-28T13:00:00.000Z");
    assert.equal((await send(admin, "POST", `/billing/charges/${encodeURIComponent(issued.body.id)}/refresh`)).body.status, "liquidado");
    assert.equal((await november()) - before, 0);
    assert.deepEqual(state().finance.settlements.filter((settlement) => settlement.installmentId === "tit-4-inst-1").map((settlement) => settlement.settledAt), [shopToday()]);
  });

  const unbookable: [string, (id: string) => void, string][] = [
    ["received by hand before", (id) => { installment(id).paidCents = 5000; }, "ja_quitada"],
    ["cancelled in finance", (id) => { installment(id).status = "cancelada"; }, "cancelada"],
  ];
  for (const [name, change, reason] of unbookable) it(`a payment of an instalment ${name} books nothing and says why`, async () => {
    const admin = await fx.signIn(ADMIN);
    state().billing.accounts.get("store-1")!.environment = "producao";
    const issued = await send(admin, "POST", "/billing/installments/tit-1-inst-1/boleto");
    change("tit-1-inst-1");
    state().billing.bankPayments.set(issued.body.id, "2026-03-10T13:00:00.000Z");
    const paid = await send(admin, "POST", `/billing/charges/${issued.body.id}/refresh`);
    assert.deepEqual([paid.body.status, paid.body.settlementSkippedReason, paid.body.settlementId], ["liquidado", reason, null]);
    assert.equal(state().finance.settlements.length, 0);
  });

  it("a boleto of an instalment partly received by hand asks for what is open, and its payment settles the instalment", async () => {
    const admin = await fx.signIn(ADMIN);
    state().billing.accounts.get("store-1")!.environment = "producao";
    installment("tit-1-inst-1").paidCents = 4000;
    assert.equal((await send(admin, "GET", "/billing/installments/tit-1-inst-1/preview")).body.amount, 60);
    const issued = await send(admin, "POST", "/billing/installments/tit-1-inst-1/boleto");
    assert.deepEqual([issued.status, issued.body.amount], [201, 60]);
    state().billing.bankPayments.set(issued.body.id, "2026-03-10T13:00:00.000Z");
    const paid = await send(admin, "POST", `/billing/charges/${issued.body.id}/refresh`);
    assert.deepEqual([paid.body.paidAmount, paid.body.settlementSkippedReason, paid.body.settlementId === null], [60, null, false]);
    assert.deepEqual([installment("tit-1-inst-1").paidCents, installment("tit-1-inst-1").status], [10000, "paga"]);
    assert.deepEqual(state().finance.settlements.map((settlement) => settlement.amountCents), [6000]);
  });

  it("an instalment received in full by hand, or whose customer's CPF does not check out, gets no boleto", async () => {
    const cases: [string, () => void, string][] = [
      ["received", () => { installment("tit-1-inst-1").paidCents = 10000; }, "Parcela já recebida."],
      ["bad CPF", () => { state().customers.find((customer) => customer.id === "cust-1")!.document = "52998224724"; }, "O CPF/CNPJ do cliente não confere (dígitos verificadores): corrija o cadastro."],
    ];
    for (const [name, change, message] of cases) {
      fx.stub.control.reset();
      const admin = await fx.signIn(ADMIN);
      change();
      const preview = await send(admin, "GET", "/billing/installments/tit-1-inst-1/preview");
      assert.ok(preview.body.problems.some((problem: { message: string }) => problem.message === message), name);
      const refused = await send(admin, "POST", "/billing/installments/tit-1-inst-1/boleto");
      assert.deepEqual([refused.status, refused.body.message], [422, message], name);
    }
    assert.equal(state().billing.charges.filter((charge) => charge.installmentId === "tit-1-inst-1").length, 0);
  });
});
