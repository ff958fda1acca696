import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { LEAN_STORE_ID } from "../src/seeds/settings.js";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";

describe("billing", () => {
  const fx = useStub();
  const billing = () => fx.stub.state.billing;

  const send = async (session: LoginResponse, method: string, path: string, body?: unknown, headers: Record<string, string> = {}) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json", ...headers }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, headers: res.headers, text, body: text === "" ? null : JSON.parse(text) };
  };

  it("the agreement: a store without one answers an empty body; cashiers and stores without the feature are refused", async () => {
    const manager = await fx.signIn(MANAGER);
    const account = await send(manager, "GET", "/billing/account");
    assert.equal(account.status, 200);
    assert.equal(account.body.provider, "sicoob");
    assert.equal("clientSecret" in account.body, false);
    assert.equal(account.body.hasClientSecret, true);

    const lean = await send(await fx.signIn("gerente@enxuta.test"), "GET", "/billing/account");
    assert.deepEqual([lean.status, lean.text], [200, ""]);

    const cashier = await send(await fx.signIn(CASHIER), "GET", "/billing/titles/tit-1/preview");
    assert.equal(cashier.status, 403);

    fx.stub.state.stores.find((store) => store.id === "store-1")!.features!.find((flag) => flag.featureKey === "billing")!.enabled = false;
    const off = await send(manager, "GET", "/billing/titles/tit-1/preview");
    assert.deepEqual([off.status, off.body.message], [403, "A cobrança por boleto não está habilitada nesta loja."]);
    assert.ok(LEAN_STORE_ID);
  });

  it("a title's registration: 20-digit numbers, the bank's refusal per installment, 'ja_tinha' after", async () => {
    const admin = await fx.signIn(ADMIN);
    billing().bankRefusals.set("tit-1-inst-2", "Sacado com CEP inválido no banco.");
    const registered = await send(admin, "POST", "/billing/titles/tit-1/boletos");
    assert.equal(registered.status, 200);
    assert.deepEqual(
      registered.body.map((outcome: { number: number; outcome: string; message: string | null }) => [outcome.number, outcome.outcome, outcome.message]),
      [[1, "emitido", null], [2, "falhou", "Sacado com CEP inválido no banco."], [3, "emitido", null]],
    );
    const preview = await send(admin, "GET", "/billing/titles/tit-1/preview");
    const numbers = preview.body.installments.map((installment: { nossoNumero: string | null }) => installment.nossoNumero);
    assert.match(numbers[0], /^000\d{17}$/);
    assert.equal(numbers[1], null);
    assert.equal(preview.body.bank, "Sicoob");

    billing().bankRefusals.clear();
    const again = await send(admin, "POST", "/billing/titles/tit-1/boletos");
    assert.deepEqual(again.body.map((outcome: { outcome: string }) => outcome.outcome), ["ja_tinha", "emitido", "ja_tinha"]);
    assert.equal(billing().charges.filter((charge) => charge.titleId === "tit-1").length, 3);
  });

  it("a registration retried under its key after a lost answer registers nothing twice", async () => {
    const admin = await fx.signIn(ADMIN);
    const key = { "Idempotency-Key": "reg-1" };
    const first = await send(admin, "POST", "/billing/titles/tit-1/boletos", undefined, key);
    const retry = await send(admin, "POST", "/billing/titles/tit-1/boletos", undefined, key);
    assert.deepEqual(retry.body, first.body);
    assert.equal(retry.headers.get("Idempotent-Replayed"), "true");
    assert.equal(billing().charges.filter((charge) => charge.titleId === "tit-1").length, 3);

    const one = await send(admin, "POST", "/billing/installments/tit-4-inst-1/boleto", undefined, { "Idempotency-Key": "reg-2" });
    const oneRetry = await send(admin, "POST", "/billing/installments/tit-4-inst-1/boleto", undefined, { "Idempotency-Key": "reg-2" });
    assert.deepEqual([one.status, oneRetry.status, oneRetry.body.id], [201, 201, one.body.id]);
    const without = await send(admin, "POST", "/billing/installments/tit-4-inst-1/boleto");
    assert.deepEqual([without.status, without.body.message], [409, "Esta parcela já tem boleto registrado."]);

    // The key names one request to one resource: the same key on another instalment is another request.
    const other = await send(admin, "POST", "/billing/installments/tit-3-inst-1/boleto", undefined, { "Idempotency-Key": "reg-2" });
    assert.deepEqual([other.status, other.headers.get("Idempotent-Replayed"), other.body.message], [422, null, "Falta o endereço completo do cliente."]);
    const otherTitle = await send(admin, "POST", "/billing/titles/tit-3/boletos", undefined, key);
    assert.deepEqual([otherTitle.headers.get("Idempotent-Replayed"), otherTitle.body.map((outcome: { installmentId: string }) => outcome.installmentId)], [null, ["tit-3-inst-1", "tit-3-inst-2", "tit-3-inst-3"]]);
  });

  it("refusals: unknown records, a customer without a document, paths with encoded ids", async () => {
    const admin = await fx.signIn(ADMIN);
    const cases: [string, string, number, string][] = [
      ["GET", "/billing/titles/nope/preview", 404, "Lançamento não encontrado."],
      ["GET", "/billing/titles/tit-1%2Fpreview/preview", 404, "Lançamento não encontrado."],
      ["GET", "/billing/installments/nope/preview", 404, "Parcela não encontrada."],
      ["POST", "/billing/installments/tit-3-inst-1/boleto", 422, "Falta o endereço completo do cliente."],
      ["POST", "/billing/charges/nope/cancel", 404, "Boleto não encontrado."],
      ["POST", "/billing/charges/chg-901/cancel", 409, "Só um boleto em aberto pode ser baixado."],
      ["GET", "/billing/charges", 400, "Informe as parcelas em installmentIds."],
      ["POST", "/billing/titles/tit-1/share-link", 409, "Este lançamento ainda não tem boleto registrado."],
    ];
    for (const [method, path, status, message] of cases) {
      const answer = await send(admin, method, path);
      assert.deepEqual([answer.status, answer.body?.message], [status, message], `${method} ${path}`);
    }
    const fresh = await send(admin, "POST", "/billing/installments/tit-4-inst-1/boleto");
    const early = await send(admin, "POST", `/billing/charges/${fresh.body.id}/cancel`);
    assert.deepEqual([early.status, early.body.message], [409, "O banco só aceita a baixa 30 minutos depois do registro."]);
    assert.equal((await send(admin, "POST", "/billing/charges/chg-903/cancel")).body.status, "baixado");
    fx.stub.state.customers.find((customer) => customer.id === "cust-2")!.document = null;
    const blocked = await send(admin, "GET", "/billing/titles/tit-3/preview");
    assert.deepEqual(blocked.body.installments.map((installment: { problems: { message: string }[] }) => installment.problems[0]?.message), [
      "Falta o CPF/CNPJ do cliente.",
      "Falta o CPF/CNPJ do cliente.",
      "Falta o CPF/CNPJ do cliente.",
    ]);
    const none = await send(admin, "POST", "/billing/titles/tit-3/boletos");
    assert.deepEqual(none.body.map((outcome: { outcome: string }) => outcome.outcome), ["falhou", "falhou", "falhou"]);
  });

  it("charges in every state, listed by installment in one query, amounts in reais", async () => {
    const admin = await fx.signIn(ADMIN);
    const charges = await send(admin, "GET", "/billing/charges?installmentIds=" + encodeURIComponent("tit-2-inst-1,tit-2-inst-2,tit-2-inst-3"));
    assert.deepEqual(charges.body.map((charge: { status: string; amount: number }) => [charge.status, charge.amount]), [["liquidado", 200], ["baixado", 150], ["registrado", 150]]);
    assert.equal(charges.body[0].settlementSkippedReason, "homologacao");
  });

  it("e-mail: sent adds a log line; with sending off nothing is sent and nothing is logged", async () => {
    const admin = await fx.signIn(ADMIN);
    const logs = () => billing().sendLogs.filter((log) => log.titleId === "tit-2").length;
    const sent = await send(admin, "POST", "/billing/titles/tit-2/send");
    assert.deepEqual(sent.body, { delivery: "sent", count: 1, to: "compras@paoquente.test" });
    assert.equal(logs(), 2);
    // A retry after a lost answer, under the first try's key, e-mails nobody again.
    const keyed = { "Idempotency-Key": "send-tit-2" };
    const first = await send(admin, "POST", "/billing/titles/tit-2/send", undefined, keyed);
    const retry = await send(admin, "POST", "/billing/titles/tit-2/send", undefined, keyed);
    assert.deepEqual([retry.headers.get("Idempotent-Replayed"), retry.body, logs()], ["true", first.body, 3]);
    const logged = { "Idempotency-Key": "log-tit-2" };
    await send(admin, "POST", "/billing/send-logs", { titleId: "tit-2", count: 1 }, logged);
    await send(admin, "POST", "/billing/send-logs", { titleId: "tit-2", count: 1 }, logged);
    assert.equal(logs(), 4);
    billing().emailDelivery = "disabled";
    const off = await send(admin, "POST", "/billing/titles/tit-2/send");
    assert.equal(off.body.delivery, "disabled");
    assert.equal(logs(), 4);
  });

  it("send log: a WhatsApp send logged by hand can be moved and undone; the server's own sends cannot", async () => {
    const admin = await fx.signIn(ADMIN);
    const created = await send(admin, "POST", "/billing/send-logs", { titleId: "tit-2", recipient: "1133334444", count: 2 });
    assert.equal(created.status, 201);
    assert.deepEqual([created.body.channel, created.body.auto, created.body.count], ["whatsapp", false, 2]);
    const cases: [unknown, number][] = [
      [{ sentAt: "2025-02-30T10:00:00-03:00" }, 422],
      [{ sentAt: "ontem" }, 422],
      [{ sentAt: new Date(Date.now() + 86_400_000).toISOString() }, 422],
      [{ sentAt: "2025-02-28T10:00:00-03:00" }, 200],
    ];
    for (const [body, status] of cases) assert.equal((await send(admin, "PATCH", `/billing/send-logs/${created.body.id}`, body)).status, status, JSON.stringify(body));
    assert.equal(billing().sendLogs.find((log) => log.id === created.body.id)!.sentAt, "2025-02-28T13:00:00.000Z");
    assert.equal((await send(admin, "DELETE", "/billing/send-logs/log-1")).status, 409);
    assert.equal((await send(admin, "DELETE", `/billing/send-logs/${created.body.id}`)).status, 204);
    assert.equal((await send(admin, "POST", "/billing/send-logs", { titleId: "tit-2", count: 0 })).status, 422);
  });

  it("send log: a recipient holding a line break or a control character is refused and logs nothing", async () => {
    const admin = await fx.signIn(ADMIN);
    const before = billing().sendLogs.length;
    for (const recipient of ["11\r\n33334444", "1133334444\n", "11\u000033334444", "11\u202833334444"]) {
      const refused = await send(admin, "POST", "/billing/send-logs", { titleId: "tit-2", recipient, count: 1 });
      assert.deepEqual([refused.status, refused.body.message], [422, "Destinatário: não use quebras de linha nem caracteres de controle."], JSON.stringify(recipient));
    }
    assert.equal(billing().sendLogs.length, before);
  });

  it("the public link: no session needed, the booklet with its statuses, the PDF while one is open", async () => {
    const admin = await fx.signIn(ADMIN);
    const share = await send(admin, "POST", "/billing/titles/tit-2/share-link");
    assert.deepEqual([share.body.customerName, share.body.phone], ["Padaria Pão Quente Ltda", "1133334444"]);
    const again = await send(admin, "POST", "/billing/titles/tit-2/share-link");
    assert.equal(again.body.token, share.body.token);

    const page = await fx.call(`/billing/public/${encodeURIComponent(share.body.token)}`);
    const link = (await page.json()) as { kind: string; hasPdf: boolean; items: { number: number; status: string; amount: number; pixCopiaECola: string | null }[] };
    assert.equal(link.kind, "carne");
    assert.deepEqual(link.items.map((item: { number: number; status: string; amount: number }) => [item.number, item.status, item.amount]), [[1, "liquidado", 200], [2, "baixado", 150], [3, "registrado", 150]]);
    assert.equal(link.hasPdf, true);
    assert.ok(link.items[2]?.pixCopiaECola);
    const pdf = await fx.call(`/billing/public/${encodeURIComponent(share.body.token)}/pdf`);
    assert.equal(pdf.headers.get("Content-Type"), "application/pdf");
    assert.equal((await pdf.text()).slice(0, 5), "%PDF-");
    assert.equal((await fx.call("/billing/public/unknown")).status, 404);
  });
});
