import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { shopToday } from "../src/shop-day.js";
import { followingDueDate } from "../src/billing/subscriptions.js";
import { CASHIER, MANAGER, useStub } from "./support.js";

const inDays = (days: number) => {
  const [y, m, d] = shopToday().split("-").map(Number) as [number, number, number];
  return new Date(Date.UTC(y, m - 1, d + days)).toISOString().slice(0, 10);
};

describe("billing reminders, monthly charges and the e-mail sender", () => {
  const fx = useStub();
  const send = async (session: LoginResponse, method: string, path: string, body?: unknown, headers: Record<string, string> = {}) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json", ...headers }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, headers: res.headers, body: text === "" ? null : JSON.parse(text) };
  };
  const charge = () => ({ customerId: "cust-1", categoryId: "cat-in-services", description: " Mensalidade ", amount: 99.9, listAmount: 120, dueDay: 10, leadDays: 7, nextDueDate: inDays(20), active: true });

  it("a monthly charge is checked field by field, created once per key, and a run bills its month once per key", async () => {
    const manager = await fx.signIn(MANAGER);
    const refusals: [Record<string, unknown>, number, string][] = [
      [{ customerId: "cust-x" }, 404, "Cliente não encontrado."],
      [{ categoryId: "cat-in" }, 422, "Categoria de receita não encontrada."],
      [{ categoryId: "cat-out-rent" }, 422, "Categoria de receita não encontrada."],
      [{ description: "x".repeat(121) }, 422, "Descrição: de 1 a 120 caracteres."],
      [{ amount: 10.005 }, 422, "Valor cobrado: use no máximo 2 casas decimais."],
      [{ listAmount: 99.9 }, 422, "O valor de tabela precisa ser maior que o valor cobrado."],
      [{ dueDay: 29 }, 422, "Dia do vencimento: 0 (1º dia útil) ou de 1 a 28."],
      [{ nextDueDate: "2030-02-30" }, 422, "Primeiro vencimento: uma data de hoje em diante."],
      [{ nextDueDate: inDays(-1) }, 422, "Primeiro vencimento: uma data de hoje em diante."],
    ];
    for (const [change, status, message] of refusals) {
      const answer = await send(manager, "POST", "/billing/subscriptions", { ...charge(), ...change });
      assert.deepEqual([answer.status, answer.body.message], [status, message], JSON.stringify(change));
    }
    assert.equal((await send(await fx.signIn(CASHIER), "POST", "/billing/subscriptions", charge())).status, 403);

    const key = { "Idempotency-Key": "create-1" };
    const created = await send(manager, "POST", "/billing/subscriptions", charge(), key);
    const again = await send(manager, "POST", "/billing/subscriptions", charge(), key);
    assert.equal(created.status, 201);
    assert.equal(again.body.id, created.body.id);
    const list = await send(manager, "GET", "/billing/subscriptions");
    assert.deepEqual(list.body, [{ ...created.body, customerName: "João da Silva", description: "Mensalidade", amount: 99.9, listAmount: 120, lastRun: null }]);

    const titlesBefore = fx.stub.state.finance.titles.length;
    const runKey = { "Idempotency-Key": "run-1" };
    const run = await send(manager, "POST", `/billing/subscriptions/${created.body.id}/run`, undefined, runKey);
    const retried = await send(manager, "POST", `/billing/subscriptions/${created.body.id}/run`, undefined, runKey);
    assert.deepEqual(run.body, { status: "enviado", message: "Enviado para joao.silva@cliente.test." });
    assert.deepEqual(retried.body, run.body);
    assert.equal(retried.headers.get("idempotent-replayed"), "true");
    assert.equal(fx.stub.state.finance.titles.length, titlesBefore + 1);
    const after = (await send(manager, "GET", "/billing/subscriptions")).body[0];
    assert.deepEqual([after.nextDueDate, after.lastRun.dueDate, after.lastRun.status], [followingDueDate(inDays(20), 10), inDays(20), "enviado"]);

    // The bank refuses: the receivable is entered, the run says why.
    fx.stub.state.billing.bankRefusals.set(created.body.id, "Convênio bloqueado no banco.");
    const refused = await send(manager, "POST", `/billing/subscriptions/${created.body.id}/run`, undefined, { "Idempotency-Key": "run-2" });
    assert.deepEqual(refused.body, { status: "lancado", message: "Convênio bloqueado no banco." });

    const paused = await send(manager, "PATCH", `/billing/subscriptions/${created.body.id}`, { active: false });
    assert.equal(paused.body.active, false);
    assert.equal((await send(manager, "PATCH", `/billing/subscriptions/${created.body.id}`, { storeId: "x" })).status, 422);
    assert.equal((await send(manager, "GET", "/billing/subscriptions/sub-x/preview")).status, 404);
  });

  it("a run for a payer without document fails before anything is entered; a removed customer reads as null", async () => {
    const manager = await fx.signIn(MANAGER);
    const created = await send(manager, "POST", "/billing/subscriptions", { ...charge(), customerId: "cust-2", listAmount: null });
    const preview = await send(manager, "GET", `/billing/subscriptions/${created.body.id}/preview`);
    assert.deepEqual(preview.body.problems, ["Falta o endereço completo do cliente."]);
    const titles = fx.stub.state.finance.titles.length;
    const run = await send(manager, "POST", `/billing/subscriptions/${created.body.id}/run`);
    assert.deepEqual(run.body, { status: "falhou", message: "Falta o endereço completo do cliente." });
    assert.equal(fx.stub.state.finance.titles.length, titles);
    fx.stub.state.customers.find((customer) => customer.id === "cust-2")!.archivedAt = new Date().toISOString();
    assert.equal((await send(manager, "GET", "/billing/subscriptions")).body[0].customerName, null);
  });

  it("reminders: days from 0 to 30, the default addresses, addresses checked", async () => {
    const manager = await fx.signIn(MANAGER);
    const first = await send(manager, "GET", "/billing/account/reminders");
    assert.deepEqual([first.body.reminderDaysBefore, first.body.overdueNoticeDays, first.body.notifyIssuer, first.body.issuerEmails], [1, null, true, null]);
    assert.ok(first.body.defaultIssuerEmails.includes("gerente@loja.test"));
    const body = { reminderDaysBefore: 3, overdueNoticeDays: 0, notifyIssuer: true, issuerEmails: " a@loja.test , b@loja.test " };
    for (const [change, message] of [[{ reminderDaysBefore: 31 }, "Dias antes do vencimento: de 0 a 30."], [{ overdueNoticeDays: 1.5 }, "Dias depois do vencimento: de 0 a 30."], [{ issuerEmails: "a@loja.test, nao-e-email" }, "E-mails do aviso da loja: separe por vírgula endereços válidos."]] as const) {
      const refused = await send(manager, "PATCH", "/billing/account/reminders", { ...body, ...change });
      assert.deepEqual([refused.status, refused.body.message], [422, message]);
    }
    const saved = await send(manager, "PATCH", "/billing/account/reminders", body);
    assert.deepEqual([saved.body.reminderDaysBefore, saved.body.overdueNoticeDays, saved.body.issuerEmails], [3, 0, "a@loja.test, b@loja.test"]);
  });

  it("the e-mail sender keeps its password write-only and never hands it to another server or user", async () => {
    const manager = await fx.signIn(MANAGER);
    assert.deepEqual((await send(manager, "GET", "/settings/mail-sender")).body, { sender: null });
    const sender = { host: "smtp.gmail.com", port: 587, secure: false, username: "loja@gmail.com", fromEmail: "loja@gmail.com", fromName: "Financeiro" };
    assert.deepEqual((await send(manager, "PUT", "/settings/mail-sender", sender)).body.message, "Informe a senha de aplicativo.");
    const saved = await send(manager, "PUT", "/settings/mail-sender", { ...sender, password: "abcd efgh" });
    assert.deepEqual([saved.body.hasPassword, "password" in saved.body, saved.body.verifiedAt], [true, false, null]);
    assert.equal((await send(manager, "PUT", "/settings/mail-sender", { ...sender, fromName: "Cobrança" })).status, 200);
    for (const change of [{ host: "smtp.outro.test" }, { username: "outro@gmail.com" }]) {
      const moved = await send(manager, "PUT", "/settings/mail-sender", { ...sender, ...change });
      assert.deepEqual([moved.status, moved.body.message], [422, "Com outro servidor ou usuário, informe a senha de aplicativo."]);
    }
    assert.equal((await send(manager, "PUT", "/settings/mail-sender", { ...sender, port: 70000, password: "x" })).status, 422);

    // No server answers a test here unless a script says what it said: never a pass by default.
    const replies = fx.stub.state.billing.setup.smtpReplies;
    const unanswered = await send(manager, "POST", "/settings/mail-sender/test");
    assert.deepEqual([unanswered.status, unanswered.body.message], [422, "O servidor SMTP não respondeu: este servidor de testes não se conecta a servidores de e-mail."]);
    replies.set("store-1", { accepted: false, text: "535 Usuário ou senha recusados." });
    const failed = await send(manager, "POST", "/settings/mail-sender/test");
    assert.deepEqual([failed.status, failed.body.message], [422, "535 Usuário ou senha recusados."]);
    assert.deepEqual((await send(manager, "GET", "/settings/mail-sender")).body.sender.lastError, "535 Usuário ou senha recusados.");
    replies.set("store-1", { accepted: true, text: "250 2.0.0 OK" });
    const passed = await send(manager, "POST", "/settings/mail-sender/test");
    assert.deepEqual([typeof passed.body.verifiedAt, passed.body.lastError], ["string", null]);
    assert.equal((await send(manager, "DELETE", "/settings/mail-sender")).status, 204);
    assert.equal((await send(manager, "DELETE", "/settings/mail-sender")).status, 404);
  });

  it("refuses a sender whose headers carry line breaks or whose server the back-end may not reach", async () => {
    const manager = await fx.signIn(MANAGER);
    const sender = { host: "smtp.gmail.com", port: 587, secure: false, username: "loja@gmail.com", fromEmail: "loja@gmail.com", fromName: "Financeiro", password: "abcd efgh" };
    const malformed = "Servidor SMTP inválido: use o nome do servidor, como smtp.exemplo.com.br, ou o seu endereço IP.";
    const internal = "Servidor SMTP não aceito: o envio não sai para endereços locais, de rede interna ou de metadados.";
    const cases: Array<[change: Record<string, unknown>, message: string]> = [
      [{ fromName: "Loja\r\nBcc: todos@exemplo.com" }, "Nome do remetente: não use quebras de linha nem caracteres de controle."],
      [{ fromName: "Loja\nX" }, "Nome do remetente: não use quebras de linha nem caracteres de controle."],
      [{ username: "loja@gmail.com\r\nRCPT TO:<x@y.z>" }, "Usuário: não use quebras de linha nem caracteres de controle."],
      [{ host: "a..b" }, malformed],
      [{ host: "smtp" }, malformed],
      [{ host: "-smtp.gmail.com" }, malformed],
      [{ host: "2130706433" }, malformed],
      [{ host: "0x7f.0.0.1" }, malformed],
      [{ host: "smtp.gmail.com:25" }, malformed],
      [{ host: "169.254.169.254" }, internal],
      [{ host: "127.0.0.1" }, internal],
      [{ host: "localhost" }, internal],
      [{ host: "[::1]" }, internal],
      [{ host: "::ffff:127.0.0.1" }, internal],
      [{ host: "fe80::1" }, internal],
      [{ host: "10.0.0.5" }, internal],
      [{ host: "metadata.google.internal" }, internal],
    ];
    for (const [change, message] of cases) {
      const answer = await send(manager, "PUT", "/settings/mail-sender", { ...sender, ...change });
      assert.deepEqual([answer.status, answer.body.message], [422, message], JSON.stringify(change));
    }
    assert.deepEqual((await send(manager, "GET", "/settings/mail-sender")).body, { sender: null });
    for (const host of ["smtp.office365.com", "SMTP.Gmail.com.", "200.147.3.157", "[2804:14c::1]"]) {
      assert.equal((await send(manager, "PUT", "/settings/mail-sender", { ...sender, host })).status, 200, host);
    }
  });
});
