import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { shopDayPlus } from "../src/shop-day.js";
import { ADMIN, CASHIER, useStub } from "./support.js";

describe("billing over many boletos: overdue collection and the bank site's boletos", () => {
  const fx = useStub();
  const billing = () => fx.stub.state.billing;

  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, body: text === "" ? null : JSON.parse(text) };
  };
  const useBancoDoBrasil = () => {
    billing().accounts.get("store-1")!.provider = "bb";
  };
  async function finishedScan(admin: LoginResponse, days: number) {
    assert.equal((await send(admin, "POST", "/billing/external-boletos/scan", { days })).body.status, "running");
    assert.equal((await send(admin, "GET", "/billing/external-boletos/scan")).body.status, "running");
    return send(admin, "GET", "/billing/external-boletos/scan");
  }

  it("lists the overdue open boletos by customer with the largest delay and the last send; a cashier is refused", async () => {
    const admin = await fx.signIn(ADMIN);
    const charge = billing().charges.find((candidate) => candidate.id === "chg-903")!;
    charge.dueDate = shopDayPlus(-4);
    const groups = await send(admin, "GET", "/billing/overdue");
    assert.equal(groups.status, 200);
    assert.deepEqual(groups.body.map((group: { customerName: string; total: number; maxDaysLate: number; boletos: unknown[] }) => [group.customerName, group.total, group.maxDaysLate, group.boletos.length]), [["Padaria Pão Quente Ltda", 150, 4, 1]]);
    assert.deepEqual(groups.body[0].boletos[0], { chargeId: "chg-903", titleId: "tit-2", description: "Carnê da reforma", number: 3, amount: 150, dueDate: charge.dueDate });
    assert.equal(typeof groups.body[0].lastSentAt, "string");
    await send(admin, "POST", "/billing/send-logs", { titleId: "tit-2", recipient: "1133334444", count: 1 });
    const after = await send(admin, "GET", "/billing/overdue");
    assert.equal(after.body[0].lastSentAt, billing().sendLogs.at(-1)!.sentAt);
    assert.equal((await send(await fx.signIn(CASHIER), "GET", "/billing/overdue")).status, 403);
  });

  it("a scan runs, then lists the period's site boletos with the instalment suggested by the customer and amount", async () => {
    const admin = await fx.signIn(ADMIN);
    const sicoob = await send(admin, "POST", "/billing/external-boletos/scan", { days: 60 });
    assert.deepEqual([sicoob.status, sicoob.body.message], [409, "A consulta de boletos do site é só do Banco do Brasil."]);
    assert.deepEqual((await send(admin, "GET", "/billing/external-boletos/summary")).body, { enabled: false, pendingCount: 0, scannedAt: null });
    useBancoDoBrasil();
    assert.deepEqual((await send(admin, "GET", "/billing/external-boletos/scan")).body, { status: "idle", error: null, result: null });
    for (const days of [45, "60", null]) assert.equal((await send(admin, "POST", "/billing/external-boletos/scan", { days })).status, 422);
    const scan = await finishedScan(admin, 60);
    assert.equal(scan.body.status, "done");
    const [first, second] = scan.body.result.pending;
    assert.equal(scan.body.result.pending.length, 2);
    assert.deepEqual([first.nossoNumero, first.customerName, first.suggestion?.installmentId, first.amount], ["00031285570000000501", "João da Silva", "tit-1-inst-1", 100]);
    assert.deepEqual([second.nossoNumero, second.suggestion, second.candidates.length > 0], ["00031285570000000502", null, true]);
    const summary = await send(admin, "GET", "/billing/external-boletos/summary");
    assert.deepEqual([summary.body.enabled, summary.body.pendingCount, typeof summary.body.scannedAt], [true, 2, "string"]);
  });

  it("pointing a slip makes it the instalment's boleto once; creating a receivable for one needs an active income category, once", async () => {
    const admin = await fx.signIn(ADMIN);
    useBancoDoBrasil();
    await finishedScan(admin, 90);
    const attached = await send(admin, "POST", "/billing/external-boletos/00031285570000000501/attach", { installmentId: "tit-1-inst-1" });
    assert.deepEqual([attached.status, attached.body.installmentId, attached.body.nossoNumero], [200, "tit-1-inst-1", "00031285570000000501"]);
    const again = await send(admin, "POST", "/billing/external-boletos/00031285570000000501/attach", { installmentId: "tit-1-inst-2" });
    assert.equal(again.status, 404);
    const busy = await send(admin, "POST", "/billing/external-boletos/00031285570000000502/attach", { installmentId: "tit-1-inst-1" });
    assert.deepEqual([busy.status, busy.body.message], [409, "Esta parcela já tem boleto registrado."]);

    const cases: [unknown, number, string][] = [
      [undefined, 422, "Escolha a categoria da conta a receber."],
      ["cat-in-old", 422, "Escolha uma categoria de receita ativa."],
      ["cat-out-rent", 422, "Escolha uma categoria de receita ativa."],
      ["cat-in", 422, "Escolha uma categoria de receita ativa."],
    ];
    for (const [categoryId, status, message] of cases) {
      const refused = await send(admin, "POST", "/billing/external-boletos/00031285570000000503/create", { categoryId });
      assert.deepEqual([refused.status, refused.body.message], [status, message]);
    }
    const titles = fx.stub.state.finance.titles.length;
    // Under a key, a retry after a lost answer gets the first answer, not "not found or already attached".
    const keyed = { method: "POST", headers: { "Content-Type": "application/json", "Idempotency-Key": "create-503" }, body: JSON.stringify({ categoryId: "cat-in-services" }) };
    const created = await fx.callAs(admin, "/billing/external-boletos/00031285570000000503/create", keyed);
    assert.equal(created.status, 201);
    const retried = await fx.callAs(admin, "/billing/external-boletos/00031285570000000503/create", keyed);
    assert.deepEqual([retried.status, retried.headers.get("Idempotent-Replayed")], [201, "true"]);
    const twice = await send(admin, "POST", "/billing/external-boletos/00031285570000000503/create", { categoryId: "cat-in-services" });
    assert.equal(twice.status, 404);
    assert.equal(fx.stub.state.finance.titles.length, titles + 1);
    assert.equal((await send(admin, "POST", "/billing/external-boletos/0003%2F501/attach", { installmentId: "tit-1-inst-2" })).status, 404);
    assert.equal((await send(admin, "GET", "/billing/external-boletos/summary")).body.pendingCount, 1);
  });

  it("a scan the bank does not answer ends failed with the reason", async () => {
    const admin = await fx.signIn(ADMIN);
    useBancoDoBrasil();
    billing().site.failNextScan = "tempo esgotado";
    const scan = await finishedScan(admin, 30);
    assert.deepEqual(scan.body, { status: "failed", error: "tempo esgotado", result: null });
  });
});
