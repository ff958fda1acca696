import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { zipNames } from "../src/accountant/zip.js";
import { shopDayPlus, shopToday } from "../src/shop-day.js";
import { CASHIER, MANAGER, useStub } from "./support.js";

describe("accountant package", () => {
  const fx = useStub();

  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, body: text === "" ? null : JSON.parse(text) };
  };
  const ACCOUNTANT = { name: "  Marta Lima ", email: "marta@contabil.test", office: "   ", linkValidityDays: 10, autoSendEnabled: false, autoSendDay: 5 };
  const lastMonth = () => fx.stub.state.finance.closedMonths[0]!.month;

  it("is the manager's: a cashier is refused everywhere, and sending needs a saved accountant", async () => {
    const cashier = await fx.signIn(CASHIER);
    for (const [method, path] of [["GET", "/accountant"], ["PUT", "/accountant"], ["GET", "/accountant/package/preview?month=2025-06"], ["GET", "/accountant/package?month=2025-06"], ["POST", "/accountant/package/send"], ["GET", "/accountant/packages"]] as const) {
      assert.deepEqual([path, (await send(cashier, method, path, method === "GET" ? undefined : {})).status], [path, 403]);
    }
    const manager = await fx.signIn(MANAGER);
    assert.deepEqual((await send(manager, "GET", "/accountant")).body, { accountant: null });
    const refused = await send(manager, "POST", "/accountant/package/send", { month: "2025-06" });
    assert.deepEqual([refused.status, refused.body.message], [409, "Cadastre o contador antes de enviar o pacote."]);
  });

  it("checks the accountant's data field by field, then saves it trimmed and keeps its id", async () => {
    const manager = await fx.signIn(MANAGER);
    const cases: [string, Record<string, unknown>, string][] = [
      ["short name", { name: " M " }, "Informe o nome do contador"],
      ["bad e-mail", { email: "marta@" }, "E-mail inválido"],
      ["long office", { office: "x".repeat(121) }, "O escritório tem no máximo 120 caracteres."],
      ["fractional days", { linkValidityDays: 1.5 }, "Dias inteiros"],
      ["days as text", { linkValidityDays: "30" }, "Dias inteiros"],
      ["no days", { linkValidityDays: 0 }, "Pelo menos 1 dia"],
      ["too many days", { linkValidityDays: 91 }, "No máximo 90 dias"],
      ["auto send missing", { autoSendEnabled: undefined }, "Informe se o envio automático está ligado."],
      ["fractional day", { autoSendDay: 2.5 }, "Dia inteiro"],
      ["day 29", { autoSendDay: 29 }, "De 1 a 28"],
      ["day 0", { autoSendDay: 0 }, "De 1 a 28"],
    ];
    for (const [name, change, message] of cases) {
      const refused = await send(manager, "PUT", "/accountant", { ...ACCOUNTANT, ...change });
      assert.deepEqual([name, refused.status, refused.body.message], [name, 422, message]);
    }
    assert.deepEqual(fx.stub.state.accountant.accountants, []);
    const saved = await send(manager, "PUT", "/accountant", ACCOUNTANT);
    assert.equal(saved.status, 200);
    assert.deepEqual({ ...saved.body, id: typeof saved.body.id }, {
      id: "string", name: "Marta Lima", email: "marta@contabil.test", office: null, linkValidityDays: 10, autoSendEnabled: false, autoSendDay: 5, autoSendStatus: null, autoSendMessage: null,
    });
    const again = await send(manager, "PUT", "/accountant", { ...ACCOUNTANT, office: " Escritório Lima ", linkValidityDays: 90, autoSendDay: 28 });
    assert.deepEqual([again.body.id, again.body.office], [saved.body.id, "Escritório Lima"]);
    assert.deepEqual((await send(manager, "GET", "/accountant")).body.accountant, again.body);
  });

  it("previews the month: invoices by state, pending ones listed, and the closing only of a closed month with finance on", async () => {
    const manager = await fx.signIn(MANAGER);
    assert.equal((await send(manager, "GET", "/accountant/package/preview")).status, 400);
    assert.equal((await send(manager, "GET", "/accountant/package/preview?month=2025-6")).status, 400);
    const june = await send(manager, "GET", "/accountant/package/preview?month=2025-06");
    assert.deepEqual(june.body.counts, { nfceAuthorized: 1, nfceCancelled: 0, nfseAuthorized: 0, nfseCancelled: 0, events: 0, closingIncluded: false });
    assert.equal(june.body.closingExclusion, "period_not_closed");
    assert.deepEqual(june.body.pendingDocuments.map((pending: { kind: string; number: number; series: number }) => [pending.kind, pending.number]), [["NFC-e", 102], ["NFC-e", 104]]);
    const closed = await send(manager, "GET", `/accountant/package/preview?month=${lastMonth()}`);
    assert.deepEqual([closed.body.counts.closingIncluded, closed.body.closingExclusion], [true, null]);
    fx.stub.state.stores.find((store) => store.id === "store-1")!.features!.find((flag) => flag.featureKey === "finance")!.enabled = false;
    const off = await send(manager, "GET", `/accountant/package/preview?month=${lastMonth()}`);
    assert.deepEqual([off.status, off.body.counts.closingIncluded, off.body.closingExclusion], [200, false, "finance_disabled"]);
  });

  it("sends a link on the public site that opens without a session until it expires, counting downloads", async () => {
    const manager = await fx.signIn(MANAGER);
    await send(manager, "PUT", "/accountant", ACCOUNTANT);
    for (const [expiresOn, message] of [[shopDayPlus(-1), "O link não pode vencer antes de hoje."], [shopDayPlus(91), "O link vale no máximo 90 dias."], ["2026-02-30", "Data de validade inválida."]] as const) {
      const refused = await send(manager, "POST", "/accountant/package/send", { month: lastMonth(), expiresOn });
      assert.deepEqual([expiresOn, refused.status, refused.body.message], [expiresOn, 422, message]);
    }
    assert.equal((await send(manager, "POST", "/accountant/package/send", { month: "2025-13" })).status, 422);
    fx.stub.state.accountant.publicSiteUrl = "https://site.loja.test";
    const packages = fx.stub.state.accountant.packages.length;
    const keyed = { method: "POST", headers: { "Content-Type": "application/json", "Idempotency-Key": "send-package-1" }, body: JSON.stringify({ month: lastMonth(), expiresOn: shopToday() }) };
    const sentResponse = await fx.callAs(manager, "/accountant/package/send", keyed);
    const sent = { status: sentResponse.status, body: (await sentResponse.json()) as { url: string } };
    assert.equal(sent.status, 200);
    // Sent again after a lost answer: the same link, sent once.
    const again = await fx.callAs(manager, "/accountant/package/send", keyed);
    assert.deepEqual([again.headers.get("Idempotent-Replayed"), ((await again.json()) as { url: string }).url], ["true", sent.body.url]);
    assert.equal(fx.stub.state.accountant.packages.length, packages + 1);
    const url = new URL(sent.body.url);
    assert.equal(url.origin + url.pathname, "https://site.loja.test/pacote-contador/");
    const token = url.searchParams.get("t")!;

    const listed = (await send(manager, "GET", "/accountant/packages")).body;
    assert.deepEqual(Object.keys(listed[0]).sort(), ["createdAt", "downloadCount", "expiresAt", "id", "month", "origin", "recipientEmail"]);
    assert.deepEqual([listed[0].month, listed[0].recipientEmail, listed[0].origin, listed[0].downloadCount], [lastMonth(), "marta@contabil.test", "manual", 0]);

    const opened = await fx.call(`/accountant/public/${encodeURIComponent(token)}`);
    const record = (await opened.json()) as { storeName: string; month: string; monthLabel: string; expiresAt: string; counts: { closingIncluded: boolean } };
    assert.equal(opened.status, 200);
    assert.deepEqual([record.storeName, record.month, record.counts.closingIncluded, shopToday(new Date(record.expiresAt))], ["Loja Demo Utilidades", lastMonth(), true, shopToday()]);
    assert.match(record.monthLabel, /^(Janeiro|Fevereiro|Março|Abril|Maio|Junho|Julho|Agosto|Setembro|Outubro|Novembro|Dezembro) de \d{4}$/);
    const file = await fx.call(`/accountant/public/${encodeURIComponent(token)}/download`);
    assert.equal(file.status, 200);
    assert.match(file.headers.get("content-disposition") ?? "", new RegExp(`pacote-contador-${lastMonth()}\\.zip`));
    assert.deepEqual(zipNames(Buffer.from(await file.arrayBuffer())), ["resumo-notas.csv", `fechamento-${lastMonth()}.csv`]);
    assert.equal((await send(manager, "GET", "/accountant/packages")).body[0].downloadCount, 1);

    assert.equal((await fx.call("/accountant/public/nope")).status, 404);
    fx.stub.state.accountant.packages[0]!.expiresAt = "2025-06-30T02:59:59.999Z";
    const expired = await fx.call(`/accountant/public/${encodeURIComponent(token)}/download`);
    assert.deepEqual([expired.status, ((await expired.json()) as { message: string }).message], [410, "Este link venceu em 29/06/2025. Peça um novo à loja."]);
  });
});
