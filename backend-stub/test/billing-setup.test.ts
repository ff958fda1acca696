import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { CASHIER, MANAGER, useStub } from "./support.js";

const PEM_CRT = "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n";
const PEM_KEY = "-----BEGIN PRIVATE KEY-----\nMIIE\n-----END PRIVATE KEY-----\n";
const common = { environment: "homologacao", codigoModalidade: 1, numeroContratoCobranca: null, cashAccountId: null, withPix: true };
const sicoob = { ...common, provider: "sicoob", numeroCliente: 123456, numeroContaCorrente: 98765 };
const inter = { ...common, provider: "inter", numeroCliente: 0, numeroContaCorrente: 0, clientId: "id-inter", clientSecret: "segredo", certificatePem: PEM_CRT, privateKeyPem: PEM_KEY };
const bb = {
  ...common, provider: "bb", numeroCliente: 1234567, numeroContaCorrente: 12345, numeroCarteira: 17, numeroVariacaoCarteira: 35, agencia: 1234,
  nextTituloNumero: null, afterDueAction: "nao_aplicar", afterDueDays: null, clientId: "id-bb", clientSecret: "segredo", appKey: "chave",
};

describe("billing agreement set-up", () => {
  const fx = useStub();
  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, body: text === "" ? null : JSON.parse(text) };
  };

  it("refuses each fault of a bank's body with its message and writes nothing", async () => {
    const manager = await fx.signIn(MANAGER);
    const cases: [string, Record<string, unknown>, string][] = [
      ["unknown bank", { ...sicoob, provider: "itau" }, "Escolha o banco: sicoob, inter ou bb."],
      ["environment", { ...sicoob, environment: "teste" }, "Ambiente inválido: homologacao ou producao."],
      ["Sicoob without beneficiary", { ...sicoob, numeroCliente: 0 }, "Informe o código do beneficiário (número do cliente no Sicoob)."],
      ["decimal account", { ...sicoob, numeroContaCorrente: 12.5 }, "Campo numeroContaCorrente inválido: um número inteiro sem sinal."],
      ["account missing", { ...sicoob, numeroContaCorrente: 0 }, "Informe a conta corrente, só números."],
      ["inactive cash account", { ...sicoob, cashAccountId: "acc-antiga" }, "Conta de destino não encontrada ou inativa."],
      ["a secret Sicoob has not", { ...sicoob, clientSecret: "x" }, "O campo clientSecret não vale para este banco."],
      ["BB agreement of 8 digits", { ...bb, numeroCliente: 12345678 }, "Informe o número do convênio de cobrança do BB (até 7 dígitos)."],
      ["BB without branch", { ...bb, agencia: undefined }, "Informe a agência e a variação da carteira do convênio."],
      ["BB protest after 2 days", { ...bb, afterDueAction: "protestar", afterDueDays: 2 }, "O protesto vai de 3 a 29 dias após o vencimento."],
      ["BB negative listing after 30", { ...bb, afterDueAction: "negativar", afterDueDays: 30 }, "A negativação vai de 1 a 29 dias após o vencimento."],
      ["BB without its keys", { ...bb, clientId: undefined, appKey: undefined }, "Informe client_id, developer_application_key do aplicativo no Portal Developers BB."],
      ["Inter certificate alone", { ...inter, privateKeyPem: undefined }, "Envie o certificado (.crt) e a chave (.key) juntos."],
      ["Inter without anything", { ...inter, clientId: undefined, clientSecret: undefined, certificatePem: undefined, privateKeyPem: undefined },
        "Informe client_id, client_secret, certificado (.crt) e chave (.key) da integração Inter."],
    ];
    for (const [name, body, message] of cases) {
      const answer = await send(manager, "PUT", "/billing/account", JSON.parse(JSON.stringify(body)));
      assert.deepEqual([answer.status, answer.body.message], [422, message], name);
    }
    assert.equal((await send(manager, "GET", "/billing/account")).body.numeroCliente, 123456);
  });

  it("keeps the credentials write-only, of one bank only, and a cashier out", async () => {
    const manager = await fx.signIn(MANAGER);
    const saved = await send(manager, "PUT", "/billing/account", bb);
    assert.equal(saved.status, 200);
    assert.deepEqual([saved.body.hasClientId, saved.body.hasClientSecret, saved.body.hasAppKey, saved.body.hasCertificate], [true, true, true, false]);
    assert.equal(JSON.stringify(saved.body).includes("segredo"), false);
    // Same bank, secrets left blank: the stored ones stay.
    const again = await send(manager, "PUT", "/billing/account", { ...bb, clientId: undefined, clientSecret: undefined, appKey: undefined });
    assert.equal(again.status, 200);
    // Another bank: the BB keys do not count for Inter.
    const other = await send(manager, "PUT", "/billing/account", { ...inter, clientId: undefined });
    assert.deepEqual([other.status, other.body.message], [422, "Informe client_id da integração Inter."]);
    // Back to Sicoob: its stored client_id went with the change of bank, so production needs one.
    const production = await send(manager, "PUT", "/billing/account", { ...sicoob, environment: "producao" });
    assert.deepEqual([production.status, production.body.message], [422, "Em produção o client_id é obrigatório."]);
    assert.equal((await send(manager, "PUT", "/billing/account", sicoob)).status, 200);
    assert.equal((await send(await fx.signIn(CASHIER), "PUT", "/billing/account", bb)).status, 403);
  });

  it("the test result feeds the readiness, and the first steps follow the records", async () => {
    const manager = await fx.signIn(MANAGER);
    const before = await send(manager, "GET", "/billing/readiness");
    assert.equal(before.body.items.find((each: { key: string }) => each.key === "connection").status, "warning");
    fx.stub.state.billing.setup.bankTestRefusals.set("store-1", "Credencial recusada pelo banco.");
    const failed = await send(manager, "POST", "/billing/account/test");
    assert.deepEqual([failed.status, failed.body.ok, failed.body.message], [200, false, "Credencial recusada pelo banco."]);
    const after = await send(manager, "GET", "/billing/readiness");
    assert.equal(after.body.ready, false);
    fx.stub.state.billing.setup.bankTestRefusals.clear();
    assert.equal((await send(manager, "POST", "/billing/account/test")).body.ok, true);

    const steps = await send(manager, "GET", "/billing/onboarding");
    assert.equal(steps.body.total, 6);
    assert.deepEqual(steps.body.steps.map((step: { key: string }) => step.key), ["certificate", "account", "customer", "receivable", "test_boleto", "production_boleto"]);
    assert.equal(steps.body.steps.find((step: { key: string }) => step.key === "account").done, true);
    await send(manager, "PUT", "/billing/account", bb);
    assert.equal((await send(manager, "GET", "/billing/onboarding")).body.provider, "bb");

    const lean = await fx.signIn("gerente@enxuta.test");
    assert.equal((await send(lean, "POST", "/billing/account/test")).status, 409);
  });
});
