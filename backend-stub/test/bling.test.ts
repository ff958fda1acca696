import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";
import { shopDayPlus } from "../src/shop-day.js";

describe("bling connection and the NF lookup of complementary billing", () => {
  const fx = useStub();
  const erp = () => fx.stub.state.erp;
  const features = () => fx.stub.state.stores.find((store) => store.id === "store-1")!.features!;
  const setFeature = (key: string, enabled: boolean) => (features().find((flag) => flag.featureKey === key)!.enabled = enabled);

  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, body: text === "" ? null : JSON.parse(text) };
  };

  it("the status names the application and the connection, never the credentials; roles and features refused", async () => {
    const manager = await fx.signIn(MANAGER);
    const status = await send(manager, "GET", "/bling/status");
    assert.equal(status.status, 200);
    assert.deepEqual(
      { ...status.body, connectedAt: typeof status.body.connectedAt },
      { app: "tresko", hasClientId: false, hasClientSecret: false, configured: true, connected: true, connectedAt: "string", connectedBy: "Ana Souza", connectionApp: "tresko" },
    );

    const cashier = await send(await fx.signIn(CASHIER), "GET", "/bling/status");
    assert.equal(cashier.status, 403);

    setFeature("complementary_billing", false);
    assert.equal((await send(manager, "GET", "/bling/status")).status, 200, "the Bling NF alone opens the connection");
    setFeature("bling_invoice", false);
    const off = await send(manager, "GET", "/bling/status");
    assert.deepEqual([off.status, off.body.message], [403, "A integração com o Bling não está habilitada nesta loja."]);
  });

  it("the store's application: halves, replacement, removal; saving drops the connection; the authorisation page is https", async () => {
    const admin = await fx.signIn(ADMIN);
    const connect = await send(admin, "GET", "/bling/connect");
    assert.equal(connect.status, 200);
    const shared = new URL(connect.body.url);
    assert.deepEqual([shared.protocol, shared.searchParams.get("client_id")], ["https:", "tresko-compartilhado"]);

    const half = await send(admin, "PUT", "/bling/app", { clientSecret: "segredo" });
    assert.deepEqual([half.body.app, half.body.configured, half.body.connected, half.body.hasClientSecret], ["incomplete", false, false, true]);
    assert.equal("clientSecret" in half.body, false);
    const blocked = await send(admin, "GET", "/bling/connect");
    assert.deepEqual([blocked.status, blocked.body.message], [409, "Falta o client_id ou o client_secret: a conexão fica bloqueada até completar."]);

    const whole = await send(admin, "PUT", "/bling/app", { clientId: " app-da-loja " });
    assert.deepEqual([whole.body.app, whole.body.configured], ["store", true]);
    assert.equal(new URL((await send(admin, "GET", "/bling/connect")).body.url).searchParams.get("client_id"), "app-da-loja");

    const refusals: [unknown, string][] = [
      [{}, "Informe o client_id e o client_secret do aplicativo."],
      [{ clientId: "" }, "Para remover o aplicativo, envie o client_id e o client_secret vazios."],
      [{ clientId: 12 }, "client_id inválido."],
      [{ clientSecret: "x".repeat(201) }, "client_secret inválido."],
    ];
    for (const [body, message] of refusals) assert.deepEqual([(await send(admin, "PUT", "/bling/app", body)).body.message], [message], JSON.stringify(body));

    erp().sharedAppAvailable = false;
    const removed = await send(admin, "PUT", "/bling/app", { clientId: "", clientSecret: "" });
    assert.deepEqual([removed.body.app, removed.body.hasClientId, removed.body.configured], ["none", false, false]);
    assert.equal((await send(admin, "GET", "/bling/connect")).body.message, "Cadastre o aplicativo do Bling da empresa para conectar.");
  });

  it("disconnecting stops every read of Bling until it connects again", async () => {
    const admin = await fx.signIn(ADMIN);
    assert.equal((await send(admin, "DELETE", "/bling/connection")).status, 204);
    assert.equal((await send(admin, "GET", "/bling/status")).body.connected, false);
    const read = await send(admin, "GET", "/complementary-billing/invoices/1234");
    assert.deepEqual([read.status, read.body.message], [409, "O Bling não está conectado. Conecte em Configurações › Integrações."]);
  });

  it("an NF number of two units answers the candidates; the unit or the candidate's id answers its order's account", async () => {
    const manager = await fx.signIn(MANAGER);
    const both = await send(manager, "GET", "/complementary-billing/invoices/1500");
    assert.deepEqual(both.body.candidates, [
      { blingInvoiceId: "nf-1500-m", number: "1500", series: "1", issuer: "KOVAL Matriz", issueDate: both.body.candidates[0].issueDate, customerName: "Padaria Pão Quente Ltda", total: 420 },
      { blingInvoiceId: "nf-1500-f", number: "1500", series: "2", issuer: "KOVAL Filial", issueDate: both.body.candidates[1].issueDate, customerName: "João da Silva", total: 180 },
    ]);
    assert.equal((await send(manager, "GET", "/complementary-billing/invoices/1500?unit=filial")).body.order.number, "2072");
    assert.equal((await send(manager, "GET", "/complementary-billing/invoices/1500?id=nf-1500-m")).body.order.number, "2071");

    const refusals: [string, number, string][] = [
      ["/complementary-billing/invoices/9999", 404, "NF 9999 não encontrada no Bling."],
      ["/complementary-billing/invoices/1500?id=nf-1234", 404, "NF 1500 não encontrada no Bling."],
      ["/complementary-billing/invoices/1500?unit=loja", 400, "Unidade inválida: use matriz ou filial."],
      ["/complementary-billing/invoices/1500?unit=matriz&id=nf-1500-m", 400, "Informe a unidade ou o id da NF, não os dois."],
      ["/complementary-billing/invoices/15%2F00", 400, "Número da NF inválido: use só dígitos."],
    ];
    for (const [path, status, message] of refusals) assert.deepEqual([(await send(manager, "GET", path)).status, (await send(manager, "GET", path)).body.message], [status, message], path);

    setFeature("complementary_billing", false);
    const off = await send(manager, "GET", "/complementary-billing/invoices/1234");
    assert.deepEqual([off.status, off.body.message], [403, "A cobrança complementar não está habilitada nesta loja."]);
  });

  it("the order's account: commercial total with the NFs' IPI, the NFs deducted, divergences by kind", async () => {
    const manager = await fx.signIn(MANAGER);
    const account = (await send(manager, "GET", "/complementary-billing/invoices/1234")).body;
    assert.deepEqual(account.summary, {
      orderProductsTotal: 6200, orderFreight: 0, invoicesIpi: 93, commercialTotal: 6293, kovalAmount: 1953, alreadyCharged: 0, tamoroBalance: 4340, issues: [], requiresAccountingSignOff: false,
    });
    assert.deepEqual(account.installments.map((row: { amount: number }) => row.amount), [976.5, 976.5]);
    assert.deepEqual(account.invoices, [{ number: "1234", series: "1", status: "authorized", productsTotal: 1860, ipi: 93, total: 1953 }]);
    assert.deepEqual([account.customer, account.activeCharge], [{ name: "Padaria Pão Quente Ltda", document: "11.222.333/0001-81" }, null]);

    const uneven = (await send(manager, "GET", "/complementary-billing/invoices/1601")).body.summary;
    assert.deepEqual([uneven.issues.map((issue: { code: string }) => issue.code), uneven.requiresAccountingSignOff], [["price_mismatch", "price_mismatch"], true]);
    const stray = (await send(manager, "GET", "/complementary-billing/invoices/1602")).body.summary;
    assert.deepEqual(stray.issues.map((issue: { code: string; severity: string }) => [issue.code, issue.severity]), [["item_not_on_order", "blocking"], ["invoice_cancelled", "warning"]]);
  });
});

describe("charging an order's balance after the reconciliation", () => {
  const fx = useStub();
  const send = async (session: LoginResponse, method: string, path: string, body?: unknown, headers: Record<string, string> = {}) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json", ...headers }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, headers: res.headers, body: text === "" ? null : JSON.parse(text) };
  };
  const plan = () => {
    const day = (offset: number) => shopDayPlus(offset);
    return [{ dueDate: day(10), amount: 2170 }, { dueDate: day(40), amount: 2170 }];
  };

  it("charges once under its key, lists the charge and shows it on the order instead of a new form", async () => {
    const admin = await fx.signIn(ADMIN);
    const body = { fiscalDocument: " NFS-e 88 ", accepted: true, categoryId: "cat-in-sales", installmentPlan: plan() };
    const refusals: [unknown, number, string][] = [
      [{ ...body, fiscalDocument: "NF" }, 422, "Informe o documento fiscal que cobre o saldo."],
      [{ ...body, accepted: false }, 422, "Confirme que o saldo tem documento fiscal."],
      [{ ...body, installmentPlan: [plan()[0], { ...plan()[1], amount: 2169.99 }] }, 422, "A soma das parcelas difere do saldo."],
      [{ ...body, categoryId: "cat-in-old" }, 422, "Esta categoria está inativa."],
    ];
    for (const [refused, status, message] of refusals) {
      const answer = await send(admin, "POST", "/complementary-billing/orders/2069", refused);
      assert.deepEqual([answer.status, answer.body.message], [status, message], JSON.stringify(refused));
    }
    const key = { "Idempotency-Key": "balance-2069" };
    const first = await send(admin, "POST", "/complementary-billing/orders/2069", body, key);
    assert.equal(first.status, 201, JSON.stringify(first.body));
    assert.deepEqual([first.body.charge.amount, first.body.charge.fiscalDocument, first.body.boletos.map((boleto: { outcome: string }) => boleto.outcome)], [4340, "NFS-e 88", ["emitido", "emitido"]]);
    const retry = await send(admin, "POST", "/complementary-billing/orders/2069", body, key);
    assert.deepEqual([retry.headers.get("Idempotent-Replayed"), retry.body.charge.titleId], ["true", first.body.charge.titleId]);
    assert.equal(fx.stub.state.erp.complementaryCharges.length, 1);

    const listed = (await send(admin, "GET", "/complementary-billing/charges")).body;
    assert.deepEqual(listed.map((charge: { orderNumber: string; customerName: string; amount: number; status: string }) => [charge.orderNumber, charge.customerName, charge.amount, charge.status]), [["2069", "Padaria Pão Quente Ltda", 4340, "ativa"]]);
    const order = (await send(admin, "GET", "/complementary-billing/orders/2069")).body;
    assert.deepEqual([order.activeCharge.amount, order.activeCharge.fiscalDocument], [4340, "NFS-e 88"]);
    const twice = await send(admin, "POST", "/complementary-billing/orders/2069", body, { "Idempotency-Key": "balance-2069-b" });
    assert.deepEqual([twice.status, twice.body.message], [409, "Este pedido já tem cobrança complementar."]);
  });

  it("an order blocked by a divergence other than a price one is not charged; a price divergence alone is", async () => {
    const admin = await fx.signIn(ADMIN);
    const body = { fiscalDocument: "NFS-e 9", accepted: true, categoryId: "cat-in-sales", dueDate: plan()[0]!.dueDate };
    const blocked = await send(admin, "POST", "/complementary-billing/orders/2074", body);
    assert.deepEqual([blocked.status, blocked.body.message], [422, "Não é possível cobrar este pedido agora: veja as divergências."]);
    const priced = await send(admin, "POST", "/complementary-billing/orders/2073", body);
    assert.deepEqual([priced.status, priced.body.charge.amount], [201, 190]);
    assert.equal((await send(admin, "GET", "/complementary-billing/orders/99")).body.message, "Pedido 99 não encontrado no Bling.");
  });
});
