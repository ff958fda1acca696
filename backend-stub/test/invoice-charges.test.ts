import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { CASHIER, MANAGER, useStub } from "./support.js";

const LOOKUP = "/billing/invoice-charges/lookup";

describe("billing an issued NF", () => {
  const fx = useStub();

  const send = async (session: LoginResponse, method: string, path: string, body?: unknown, headers: Record<string, string> = {}) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json", ...headers }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, headers: res.headers, body: text === "" ? null : JSON.parse(text) };
  };
  const charge = (session: LoginResponse, body: Record<string, unknown>, key = "nf-charge-1") =>
    send(session, "POST", "/billing/invoice-charges", { blingInvoiceId: "bnf-1201", categoryId: "cat-in-sales", ...body }, { "Idempotency-Key": key });

  it("finds an NF by number, by unit, by access key or by id, and answers candidates when units share the number", async () => {
    const manager = await fx.signIn(MANAGER);
    const one = await send(manager, "GET", `${LOOKUP}?q=1201`);
    assert.deepEqual([one.status, one.body.blingInvoiceId, one.body.total, one.body.blocking, one.body.chargedTitleId], [200, "bnf-1201", 300, [], null]);
    assert.deepEqual(one.body.installments.map((row: { number: number; amount: number }) => [row.number, row.amount]), [[1, 150], [2, 150]]);
    assert.equal((await send(manager, "GET", `${LOOKUP}?q=${one.body.accessKey}`)).body.blingInvoiceId, "bnf-1201");
    const shared = await send(manager, "GET", `${LOOKUP}?q=1202`);
    assert.deepEqual(shared.body.candidates.map((candidate: { blingInvoiceId: string; issuer: string }) => candidate.blingInvoiceId), ["bnf-1202-m", "bnf-1202-f"]);
    assert.equal((await send(manager, "GET", `${LOOKUP}?q=1202&unit=filial`)).body.blingInvoiceId, "bnf-1202-f");
    assert.equal((await send(manager, "GET", `${LOOKUP}?id=bnf-1202-m`)).body.number, "1202");
    assert.deepEqual((await send(manager, "GET", `${LOOKUP}?q=1203`)).body.blocking, ["A NF não tem duplicatas: informe as parcelas no Bling."]);
    const refusals: [string, number, string][] = [
      ["", 400, "Informe q ou id."],
      ["?q=1&id=x", 400, "Informe q ou id."],
      ["?q=12a", 422, "Informe o número da NF ou a chave de acesso de 44 dígitos."],
      ["?q=1201&unit=outra", 400, "Parâmetro unit inválido: use matriz ou filial."],
      ["?q=9999", 404, "NF não encontrada no Bling."],
    ];
    for (const [query, status, message] of refusals) {
      const answer = await send(manager, "GET", LOOKUP + query);
      assert.deepEqual([answer.status, answer.body.message], [status, message], query);
    }
    assert.equal((await send(await fx.signIn(CASHIER), "GET", `${LOOKUP}?q=1201`)).status, 403);
    fx.stub.state.erp.connections[0]!.connected = false;
    assert.deepEqual((await send(manager, "GET", `${LOOKUP}?q=1201`)).status, 409);
    assert.deepEqual((await charge(manager, {})).status, 409);
    fx.stub.state.erp.connections[0]!.connected = true;
    fx.stub.state.stores.find((store) => store.id === "store-1")!.features!.find((flag) => flag.featureKey === "invoice_billing")!.enabled = false;
    assert.deepEqual((await send(manager, "GET", `${LOOKUP}?q=1201`)).body.message, "A cobrança de NF emitida não está habilitada nesta loja.");
  });

  it("charges once: a title with one boleto per duplicata, the same answer for a retried key, then 'already charged'", async () => {
    const manager = await fx.signIn(MANAGER);
    const before = fx.stub.state.finance.titles.length;
    const first = await charge(manager, {});
    assert.equal(first.status, 200);
    assert.deepEqual(first.body.boletos.map((outcome: { number: number; outcome: string }) => [outcome.number, outcome.outcome]), [[1, "emitido"], [2, "emitido"]]);
    const replay = await charge(manager, {});
    assert.deepEqual([replay.headers.get("idempotent-replayed"), replay.body.titleId], ["true", first.body.titleId]);
    assert.equal(fx.stub.state.finance.titles.length, before + 1);
    const title = fx.stub.state.finance.titles.at(-1)!;
    assert.deepEqual([title.description, title.customerId !== null, title.installments.map((row) => row.amountCents)], ["NF 1201 série 1", true, [15_000, 15_000]]);
    const again = await charge(manager, {}, "nf-charge-2");
    assert.deepEqual([again.status, again.body.message], [409, "Esta NF já está cobrada."]);
    assert.equal((await send(manager, "GET", `${LOOKUP}?q=1201`)).body.chargedTitleId, first.body.titleId);
  });

  it("a duplicata the bank refuses keeps the title; the others are registered", async () => {
    const manager = await fx.signIn(MANAGER);
    const refusals = fx.stub.state.billing.bankRefusals;
    refusals.get = (id: string) => (id.endsWith("-2") ? "Sacado com CEP inválido no banco." : undefined);
    const answer = await charge(manager, {});
    assert.deepEqual(answer.body.boletos.map((outcome: { outcome: string; message: string | null }) => [outcome.outcome, outcome.message]), [["emitido", null], ["falhou", "Sacado com CEP inválido no banco."]]);
    assert.equal(fx.stub.state.billing.charges.filter((row) => row.titleId === answer.body.titleId).length, 1);
  });

  it("refuses what the bank and finance refuse, before anything is written", async () => {
    const manager = await fx.signIn(MANAGER);
    const before = fx.stub.state.finance.titles.length;
    const cases: [Record<string, unknown>, number, string][] = [
      [{ blingInvoiceId: "" }, 400, "Informe a NF (blingInvoiceId)."],
      [{ blingInvoiceId: "nope" }, 404, "NF não encontrada no Bling."],
      [{ blingInvoiceId: "bnf-1203" }, 422, "A NF não tem duplicatas: informe as parcelas no Bling."],
      [{ categoryId: "cat-in" }, 422, "Escolha uma categoria, não um grupo."],
      [{ categoryId: "cat-out-rent" }, 422, "Esta categoria é de saída."],
      [{ afterDueAction: "protestar" }, 400, "Envie afterDueAction e afterDueDays juntos."],
      [{ afterDueAction: "protestar", afterDueDays: 5 }, 422, "Protesto e negativação só valem para boletos do Banco do Brasil."],
    ];
    for (const [fields, status, message] of cases) {
      const answer = await charge(manager, fields, crypto.randomUUID());
      assert.deepEqual([answer.status, answer.body.message], [status, message], JSON.stringify(fields));
    }
    fx.stub.state.billing.accounts.get("store-1")!.provider = "bb";
    const bb: [Record<string, unknown>, string][] = [
      [{ afterDueAction: "protestar", afterDueDays: 2 }, "O protesto vai de 3 a 29 dias após o vencimento."],
      [{ afterDueAction: "negativar", afterDueDays: 30 }, "A negativação vai de 1 a 29 dias após o vencimento."],
      [{ afterDueAction: "nao_aplicar", afterDueDays: 3 }, "Sem protesto nem negativação não há dias após o vencimento."],
      [{ afterDueAction: "cobrar", afterDueDays: 3 }, "Escolha protestar, negativar ou não aplicar."],
    ];
    for (const [fields, message] of bb) {
      const answer = await charge(manager, fields, crypto.randomUUID());
      assert.deepEqual([answer.status, answer.body.message], [422, message], JSON.stringify(fields));
    }
    assert.equal(fx.stub.state.finance.titles.length, before);
    assert.equal((await charge(manager, { afterDueAction: "protestar", afterDueDays: 3 }, crypto.randomUUID())).status, 200);
  });

  it("an NF whose customer is not in the store's register is not charged: no receivable without a customer", async () => {
    const manager = await fx.signIn(MANAGER);
    const unknown = "Oficina Rio Ltda (11444777000161)";
    const lookup = await send(manager, "GET", `${LOOKUP}?id=bnf-1202-f`);
    assert.deepEqual(lookup.body.blocking, ["O cliente de CPF/CNPJ 11444777000161 não está no cadastro da loja: cadastre-o em Clientes antes de cobrar."], unknown);
    const titles = fx.stub.state.finance.titles.length;
    const refused = await charge(manager, { blingInvoiceId: "bnf-1202-f" }, "nf-unknown-customer");
    assert.deepEqual([refused.status, refused.body.message], [422, lookup.body.blocking[0]]);
    assert.equal(fx.stub.state.finance.titles.length, titles);
    assert.equal(fx.stub.state.bling.invoices.find((invoice) => invoice.id === "bnf-1202-f")!.chargedTitleId, null);
  });
});
