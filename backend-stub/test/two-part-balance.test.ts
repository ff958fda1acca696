import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { shopDayPlus } from "../src/shop-day.js";
import { ADMIN, useStub } from "./support.js";

const TWO_PARTS = "/complementary-billing/two-parts";
const CHARGED_SINCE = "O saldo desta venda foi cobrado em outra cobrança depois deste cálculo. Faça um cálculo novo.";

// Order 2069: products R$ 6.200,00; its NF 1234 carries R$ 1.860,00 of products and R$ 93,00 of IPI.
describe("one balance per sale, whichever screen charges it", () => {
  const fx = useStub();
  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, body: text === "" ? null : JSON.parse(text) };
  };
  const calculate = async (session: LoginResponse) => {
    const answer = await send(session, "POST", TWO_PARTS, { source: "nota", number: "2069" });
    assert.equal(answer.status, 201, JSON.stringify(answer.body));
    return answer.body as { id: string; balance: number; nfPart: number };
  };
  const chargeBalance = (session: LoginResponse, id: string) =>
    send(session, "POST", `${TWO_PARTS}/${id}/charges`, { part: "saldo", method: "boleto", categoryId: "cat-in-sales", dueDate: shopDayPlus(10), fiscalDocument: "NFS-e 70" });
  const chargeNfPart = (session: LoginResponse, id: string) =>
    send(session, "POST", `${TWO_PARTS}/${id}/charges`, { part: "nf", method: "boleto", categoryId: "cat-in-sales", dueDate: shopDayPlus(10) });
  const reconciliation = async (session: LoginResponse) => (await send(session, "GET", "/complementary-billing/orders/2069")).body.summary;
  const reconciliationCharge = (session: LoginResponse) =>
    send(session, "POST", "/complementary-billing/orders/2069", { fiscalDocument: "NFS-e 88", accepted: true, categoryId: "cat-in-sales", dueDate: shopDayPlus(10) });

  it("with freight on the order and on its NF, both sides give the same balance", async () => {
    const admin = await fx.signIn(ADMIN);
    fx.stub.state.erp.sales.find((sale) => sale.number === "2069")!.freightCents = 5_000;
    fx.stub.state.erp.invoices.find((invoice) => invoice.number === "1234")!.freightCents = 5_000;
    const simulated = (await send(admin, "POST", `${TWO_PARTS}/simulate`, { source: "nota", number: "2069" })).body;
    const account = await reconciliation(admin);
    assert.deepEqual([simulated.orderTotal, simulated.nfPart, simulated.balance], [6250, 2003, 4340]);
    assert.deepEqual([account.orderProductsTotal, account.orderFreight, account.invoicesIpi, account.commercialTotal, account.kovalAmount, account.tamoroBalance], [6200, 50, 93, 6343, 2003, 4340]);
    // By percentage the freight goes whole on the NF part and leaves the balance alone.
    const byFactor = (await send(admin, "POST", `${TWO_PARTS}/simulate`, { source: "pedido", number: "2069", factorPercent: 30 })).body;
    assert.deepEqual([byFactor.nfPart, byFactor.balance], [1910, 4340]);
  });

  it("two calculations of one order charge its balance once, and the reconciliation counts it", async () => {
    const admin = await fx.signIn(ADMIN);
    const first = await calculate(admin);
    const second = await calculate(admin);
    assert.equal((await chargeBalance(admin, first.id)).status, 201);
    const refused = await chargeBalance(admin, second.id);
    assert.deepEqual([refused.status, refused.body.message], [409, CHARGED_SINCE]);

    const third = (await send(admin, "POST", `${TWO_PARTS}/simulate`, { source: "nota", number: "2069" })).body;
    assert.equal(third.balance, 0);
    assert.deepEqual(third.issues.map((issue: { code: string; severity: string }) => [issue.code, issue.severity]), [["balance_charged", "warning"]]);
    assert.deepEqual([(await reconciliation(admin)).alreadyCharged, (await reconciliation(admin)).tamoroBalance], [4340, 0]);
    assert.equal(fx.stub.state.finance.titles.filter((title) => title.description.includes("saldo")).length, 1);
  });

  it("after the reconciliation's charge a calculation has no balance left, and an older one cannot charge it", async () => {
    const admin = await fx.signIn(ADMIN);
    const older = await calculate(admin);
    assert.equal((await reconciliationCharge(admin)).status, 201);
    const refused = await chargeBalance(admin, older.id);
    assert.deepEqual([refused.status, refused.body.message], [409, CHARGED_SINCE]);
    const newer = await calculate(admin);
    assert.equal(newer.balance, 0);
    assert.deepEqual([(await chargeBalance(admin, newer.id)).status, (await chargeBalance(admin, newer.id)).body.message], [409, "Esta parte não tem valor a cobrar."]);
  });

  it("an order's NF part is charged by one calculation only", async () => {
    const admin = await fx.signIn(ADMIN);
    const first = await calculate(admin);
    const second = await calculate(admin);
    assert.equal((await chargeNfPart(admin, first.id)).status, 201);
    const refused = await chargeNfPart(admin, second.id);
    assert.deepEqual([refused.status, refused.body.message], [409, "A parte da NF desta venda já foi cobrada em outro cálculo."]);
    const warned = (await send(admin, "POST", `${TWO_PARTS}/simulate`, { source: "pedido", number: "2069", factorPercent: 30 })).body;
    assert.ok(warned.issues.some((issue: { code: string }) => issue.code === "nf_part_charged"));
  });
});
