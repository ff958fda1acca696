// The boletos of a receivable in Chromium: the title-boletos dialog (mounted alone, as the finance
// pages will open it) against the stand-in's bank, the message copied with its link, and the
// customer's public page at that link.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { before, beforeEach, describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { build } from "esbuild";
import type { BrowserContext, Page } from "playwright-core";
import { payCharge } from "../../backend-stub/src/index";
import { PUBLIC_BOLETO_TEXTS as P, SEND_LOG_TEXTS as L, TITLE_BOLETOS_TEXTS as T } from "../features/billing/texts";
import { seedSession, useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let context: BrowserContext;
let page: Page;
let harness: string;

const PAGE = "/boleto/";
const plain = (text: string | null) => (text ?? "").replace(/\u00a0/g, " ");

useE2eSuite({ use: (test) => ({ e2e, context, page } = test) });

before(async () => {
  const bundled = await build({
    entryPoints: [fileURLToPath(new URL("./billing-harness.entry.tsx", import.meta.url))],
    bundle: true,
    format: "iife",
    write: false,
    jsx: "automatic",
    logLevel: "silent",
    define: { "process.env": "{}", "process.env.NODE_ENV": '"production"' },
  });
  harness = bundled.outputFiles[0]!.text;
});

// The dialog is mounted on a page the export serves itself (a page answered by the test would not
// count as the loopback origin, and the browser would refuse it the stand-in's address): the
// bank-slip page without a token, which asks nothing of the back-end. The session is already stored.
beforeEach(async () => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: e2e.origin });
  await seedSession(e2e, context, "admin@loja.test");
});

async function openDialog(titleId: string): Promise<void> {
  await page.goto(PAGE);
  await page.getByText(P.notFound).waitFor();
  await page.addScriptTag({ content: harness });
  await page.waitForFunction(() => window.__openTitleBoletos !== undefined);
  await page.evaluate((id) => window.__openTitleBoletos!(id), titleId);
  await page.getByRole("dialog", { name: T.title }).waitFor();
}

const dialog = () => page.getByRole("dialog", { name: T.title });
const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
const sendLogs = (titleId: string) => e2e.stub.state.billing.sendLogs.filter((log) => log.titleId === titleId);
const rows = async () => (await dialog().getByRole("table", { name: T.tableLabel }).locator("tbody tr").allTextContents()).map(plain);

async function enabledClick(name: string): Promise<void> {
  const button = dialog().getByRole("button", { name, exact: true });
  await button.and(page.locator(":enabled")).waitFor();
  await button.click();
}

async function copyMessage(): Promise<string> {
  await enabledClick(T.copyMessage);
  await page.getByText(T.copiedAndLogged).waitFor();
  return clipboard();
}

const linkIn = (message: string) => message.split("\n").find((line) => line.startsWith("http"))!;

describe("boletos of a title", () => {
  it("registers with one refused by the bank, copies the message once logged, and the public page copies the Pix code", async () => {
    e2e.stub.state.billing.bankRefusals.set("tit-1-inst-2", "Sacado com CEP inválido no banco.");
    await openDialog("tit-1");
    await enabledClick(T.register(3));
    await dialog().getByText("Não emitido: Sacado com CEP inválido no banco.").waitFor();
    const [first, second, third] = await rows();
    assert.match(first!, /^1\/3.*R\$ 100,00Emitido nº 1001$/);
    assert.match(second!, /Não emitido: Sacado com CEP inválido no banco\.$/);
    assert.match(third!, /Emitido nº 1002$/);
    await dialog().getByRole("button", { name: T.register(1) }).waitFor();

    const message = await copyMessage();
    assert.ok(plain(message).startsWith("Olá, João!\n\nSegue o carnê (Pedido 12): 2 boletos, total de R$ 200,00."), message);
    assert.deepEqual(sendLogs("tit-1").map(({ channel, count, recipient }) => [channel, count, recipient]), [["whatsapp", 2, "11987654321"]]);
    await dialog().getByText(`${L.whatsapp}${L.to("11987654321")}${L.count(2)}`).waitFor();

    const link = linkIn(message);
    assert.ok(link.startsWith(`${e2e.origin}/boleto/?t=`), link);
    await page.goto(link);
    await page.getByRole("heading", { name: "Loja Demo" }).waitFor();
    await page.getByRole("button", { name: P.copyPix(1) }).click();
    await page.getByRole("button", { name: P.copyPix(1) }).getByText(P.copiedPix).waitFor();
    const charge = e2e.stub.state.billing.charges.find((candidate) => candidate.installmentId === "tit-1-inst-1")!;
    assert.equal(await clipboard(), charge.qrCodePix);
  });

  it("three boletos: the booklet saved, e-mails logged only when sent, WhatsApp to 55 once, and the public page after a payment", async () => {
    e2e.stub.state.customers.find((customer) => customer.id === "cust-1")!.phone = "+55 (11) 98765-4321";
    await openDialog("tit-1");
    await enabledClick(T.register(3));
    await dialog().getByRole("button", { name: T.carne }).waitFor();

    const download = page.waitForEvent("download");
    await enabledClick(T.carne);
    const saved = await download;
    assert.equal(saved.suggestedFilename(), "carne-Pedido 12.pdf");
    assert.equal(readFileSync((await saved.path())!).subarray(0, 5).toString(), "%PDF-");

    await enabledClick(T.emailSeveral);
    await page.getByText(T.emailSent(3, "joao.silva@cliente.test")).waitFor();
    await dialog().getByText(`${L.email}${L.to("joao.silva@cliente.test")}${L.count(3)}`).waitFor();
    assert.equal(sendLogs("tit-1").length, 1);

    e2e.stub.state.billing.emailDelivery = "disabled";
    await enabledClick(T.emailSeveral);
    await page.getByText(T.emailOff).waitFor();
    assert.equal(sendLogs("tit-1").length, 1);
    assert.equal(await dialog().getByRole("region", { name: L.heading }).getByRole("listitem").count(), 1);

    await page.evaluate(() => {
      const opened: string[] = [];
      (window as unknown as { __opened: string[] }).__opened = opened;
      window.open = (url?: string | URL) => (opened.push(String(url)), null);
    });
    await enabledClick(T.whatsapp);
    await page.waitForFunction(() => (window as unknown as { __opened: string[] }).__opened.length === 1);
    const [chat] = await page.evaluate(() => (window as unknown as { __opened: string[] }).__opened);
    assert.ok(chat!.startsWith("https://wa.me/5511987654321?text="), chat);

    const link = linkIn(await copyMessage());
    const charge = e2e.stub.state.billing.charges.find((candidate) => candidate.installmentId === "tit-1-inst-1")!;
    payCharge(e2e.stub.state.finance, charge, new Date().toISOString());
    await page.goto(link);
    await page.getByRole("heading", { name: "Loja Demo" }).waitFor();
    assert.equal(plain(await page.getByTestId("boleto-amount").textContent()), "R$ 200,00");
    await page.getByText(P.open, { exact: true }).first().waitFor();
    await page.getByText(`${P.totalOf.carne}R$ 300,00`).waitFor();
    await page.getByRole("link", { name: P.pdfCarne }).waitFor();
  });
});
