// A sale interrupted by a killed shell, in the real shell, and the next customer's sale after
// it: each customer rung is one sale, the finished view and its receipt show the payment that
// was recorded, and the register's expected cash is what the receipts add up to.
//
// - Without the server: the shell is killed right after the sale reached this computer's queue,
//   before the counter let go of its draft (the queue's write is durable at once; the removal
//   of the draft in local storage reaches the disk only a moment later). The restarted counter
//   does not offer that sale back, and the same products rung next are another sale.
// - With the server: the server records the sale and its answer is lost; the shell is killed the
//   moment the server has it, with no wait for local storage to reach the disk (the sale's key is
//   on disk before the sale is sent). After the kill the counter asks the server with that key
//   and says the sale was recorded; the cashier rings the same products for the next customer,
//   paid another way: a second sale, shown as paid.
//
// The stand-in runs inside this process behind a relay (lib/link.mjs) on the interface's port.

import { test } from "node:test";
import assert from "node:assert/strict";
import { countLines } from "../../../backend-stub/src/routes/cash-register.ts";
import { CASH_TEXTS, COMPLETE_TEXTS, PAYMENT_TEXTS, POS_TEXTS, SYNC_TEXTS } from "./texts.mjs";
import currency from "../../../user-fe/shared/format/currency.ts";
import shortIds from "../../../user-fe/shared/sales/sale-short-id.ts";
import { COFFEE, cart, dialog, done, linkedStandIn, pageText, tiles } from "./linked-stand-in.mjs";
import { storedOnDisk, waitUntilOnDisk } from "../lib/on-disk.mjs";
import { pageDriver } from "../lib/page.mjs";
import { scaled } from "../lib/limits.mjs";
import { startShell } from "../lib/shell.mjs";
import { signInOnline, signInThroughServer } from "./device.mjs";
import { readOutbox, readTable } from "./local-db.mjs";
import { waitUntil } from "../lib/wait.mjs";

const { formatCurrency } = currency;
const { saleShortId } = shortIds;

const OPENING_CHANGE = 150;
const DRAFT_KEYS = ["pos-draft:cart", "pos-draft:attempt"];
// The cart's draft as local storage keeps it (the sale's attempt is in IndexedDB).
const CART_DRAFT_ON_DISK = '"data":{"items":[{"product":{';

const standIn = linkedStandIn();

// A failure says what the page showed instead.
async function waitForText(session, text) {
  try {
    await session.waitFor(`return document.body.innerText.includes(${JSON.stringify(text)})`);
  } catch (error) {
    throw new Error(`${error.message}\nthe page showed:\n${await pageText(session)}`);
  }
}

// `label` names the register in the notice; null for any ("Caixa 2 aberto.").
async function openRegister(session, page, label) {
  await page.click("nav a", "Caixa", { exact: true });
  await page.click("button", CASH_TEXTS.openButton, { exact: true });
  await page.type("#cash-opening-change", String(OPENING_CHANGE));
  await page.click(`${dialog} button[type=submit]`, CASH_TEXTS.open);
  await waitForText(session, label === null ? CASH_TEXTS.openedNotice("") : CASH_TEXTS.openedNotice(label));
  await page.click("nav a", "Ponto de Venda", { exact: true });
}

async function ringCoffee(page, method) {
  await page.find(`${cart} *`, POS_TEXTS.emptyCart);
  await page.click(tiles, COFFEE);
  await page.find(`${cart} *`, COFFEE);
  await page.click(`${cart} button`, POS_TEXTS.checkout);
  await page.click(`${dialog} [role="tab"]`, method);
  await page.click(`${dialog} button`, PAYMENT_TEXTS.confirm);
}

// The finished view: its notes and the receipt as it prints.
const finishedText = (session) => session.execute(`return document.querySelector(arguments[0])?.innerText ?? ""`, done);

// The receipt names the payment recorded, and no other counter method.
function assertPaidBy(text, label) {
  const others = ["Dinheiro", "Pix", "Débito", "Crédito"].filter((other) => other !== label);
  assert.ok(text.includes(label), `the finished view shows ${label}:\n${text}`);
  for (const other of others) assert.ok(!text.includes(other), `the finished view shows no ${other}:\n${text}`);
  assert.ok(!text.includes(COMPLETE_TEXTS.recordedEarlier) && !text.includes(COMPLETE_TEXTS.queuedEarlier), "nothing says another payment was recorded");
}

// The register's cash as the server expects it, against the receipts' cash sales.
function assertExpectedCash(sessionId, cashOnReceipts) {
  const session = standIn.stub.state.cashSessions.find((candidate) => candidate.id === sessionId);
  assert.ok(session, "the register reached the server");
  const cash = countLines(standIn.stub.state, session).find((line) => line.method === "dinheiro");
  const cents = (amount) => Math.round(amount * 100);
  assert.equal(cents(cash.expected), cents(OPENING_CHANGE) + cents(cashOnReceipts), "the expected cash is the opening change and the cash receipts");
}

const coffeePrice = () => standIn.stub.state.products.find((product) => product.name === COFFEE).price;

test("a sale queued right before a kill is not offered back, and the same products rung next are another sale", { timeout: scaled(240_000) }, async () => {
  standIn.link.setMode("forward");
  const home = standIn.newHome();
  const { state, control } = standIn.stub;
  const salesBefore = state.sales.length;
  let shell = await startShell(home);
  let page = pageDriver(shell.session);
  try {
    await signInOnline(shell.session, page, control.issueDeviceCredential(), "caixa@loja.test");
    await page.click("nav a", "Sincronização", { exact: true });
    await waitForText(shell.session, "Última sincronização: ");
    control.stopResponding();
    await openRegister(shell.session, page, "Caixa deste computador");

    // The kill comes between the queue's write and the draft's removal: the removal never
    // reaches the storage, as when the process dies before local storage is written out.
    await shell.session.execute(
      `const remove = Storage.prototype.removeItem;
       Storage.prototype.removeItem = function (key) {
         if (String(key).startsWith("pos-draft:")) return;
         return remove.call(this, key);
       };`,
    );
    await ringCoffee(page, "Pix");
    await page.find(`${done} p`, COMPLETE_TEXTS.queued);
    assertPaidBy(await finishedText(shell.session), "Pix");
    const [queued] = (await readTable(shell.session, "outbox")).filter((record) => record.type === "sale.create");
    assert.ok(queued, "the sale is in the queue");
    await waitUntilOnDisk(home.root, CART_DRAFT_ON_DISK);
    await shell.crash();
    assert.ok(storedOnDisk(home.root, CART_DRAFT_ON_DISK), "the sale's draft outlived the kill");

    shell = await startShell(home);
    page = pageDriver(shell.session);
    await page.click("nav a", "Ponto de Venda", { exact: true });
    await page.find(tiles, COFFEE);
    // The counter found the sale in the queue and let its draft go.
    await shell.session.waitFor(`return ${JSON.stringify(DRAFT_KEYS)}.every((key) => localStorage.getItem(key) === null)`);
    const shown = await pageText(shell.session);
    assert.ok(!shown.includes(POS_TEXTS.recoveredPrefix), `the queued sale is not offered back:\n${shown}`);

    // The next customer, the same products, paid in cash: a sale of its own.
    await ringCoffee(page, "Dinheiro");
    await page.find(`${done} p`, COMPLETE_TEXTS.queued);
    assertPaidBy(await finishedText(shell.session), "Dinheiro");
    const sales = (await readOutbox(shell.session)).filter((record) => record.type === "sale.create");
    assert.deepEqual(sales.map((record) => record.payload.payments.map((payment) => payment.method)).sort(), [["dinheiro"], ["pix"]]);
    assert.equal(new Set(sales.map((record) => record.payload.id)).size, 2, "two sales, two ids");

    // The server back: both sales once each, and the register's cash is the receipts'.
    control.resume();
    await page.click(`${done} button`, "Nova venda");
    await page.click("nav a", "Sincronização", { exact: true });
    await page.click("button", SYNC_TEXTS.syncNow);
    await waitForText(shell.session, SYNC_TEXTS.queueEmpty);
    await waitUntil("both sales on the server", () => state.sales.length >= salesBefore + 2, {
      timeoutMs: 30_000,
      seen: () => `${state.sales.length - salesBefore} new sale(s)`,
    });
    const pushed = state.sales.slice(salesBefore);
    assert.deepEqual(pushed.map((sale) => sale.id).sort(), sales.map((record) => record.payload.id).sort(), "each sale once, under its own id");
    assert.deepEqual(pushed.map((sale) => sale.paymentMethod).sort(), ["dinheiro", "pix"]);
    const [open] = (await readTable(shell.session, "outbox")).filter((record) => record.type === "cashSession.open");
    assertExpectedCash(open.payload.id, coffeePrice());
  } catch (error) {
    console.log(`the page showed:\n${await pageText(shell.session)}`);
    throw error;
  } finally {
    control.resume();
    await shell.stop().catch(() => {});
  }
});

test("with the server, the next customer rung with the same products after the unfinished sale was told as recorded is a sale of its own", { timeout: scaled(240_000) }, async () => {
  standIn.link.setMode("forward");
  const home = standIn.newHome();
  const { state } = standIn.stub;
  let shell = await startShell(home);
  let page = pageDriver(shell.session);
  try {
    // A computer without a credential: the counter sells through the server.
    await signInThroughServer(shell.session, page, "caixa@loja.test");
    // The register the first test left open on the server is closed: this one opens its own.
    for (const session of state.cashSessions) {
      if (session.status !== "open") continue;
      session.status = "closed";
      session.closedAt = new Date().toISOString();
    }
    const sessionsBefore = new Set(state.cashSessions.map((session) => session.id));
    await openRegister(shell.session, page, null);
    const register = state.cashSessions.find((session) => !sessionsBefore.has(session.id));
    assert.ok(register, "the register was opened on the server");
    await page.find(tiles, COFFEE);

    const salesBefore = state.sales.length;
    standIn.link.setMode("hold-sale-answers");
    await ringCoffee(page, "Pix");
    // Killed the moment the server has the sale: nothing waits for the web view to write out.
    await waitUntil("the first customer's sale on the server", () => state.sales.length > salesBefore, {
      timeoutMs: 30_000,
      intervalMs: 5,
      seen: () => `${state.sales.length - salesBefore} new sale(s)`,
    });
    assert.equal(state.sales.length, salesBefore + 1, "the server recorded the first customer's sale");
    await shell.crash();
    const posted = standIn.stub.control.requests().filter((request) => request.method === "POST" && request.path === "/sales");
    const firstKey = posted.at(-1).headers["idempotency-key"];

    standIn.link.setMode("forward");
    shell = await startShell(home);
    page = pageDriver(shell.session);
    await page.click("nav a", "Ponto de Venda", { exact: true });
    const first = state.sales.at(-1);
    await page.find('[role="status"] p', POS_TEXTS.recordedSaleTold(saleShortId(first.id), formatCurrency(first.total)));

    // The next customer takes the same coffee and pays in cash.
    await ringCoffee(page, "Dinheiro");
    await page.find(`${done} h2`, COMPLETE_TEXTS.done);
    assertPaidBy(await finishedText(shell.session), "Dinheiro");

    const sales = state.sales.slice(salesBefore);
    assert.deepEqual(sales.map((sale) => sale.paymentMethod), ["pix", "dinheiro"], "two customers, two sales");
    const keys = standIn.stub.control
      .requests()
      .filter((request) => request.method === "POST" && request.path === "/sales")
      .map((request) => request.headers["idempotency-key"]);
    assert.notEqual(keys.at(-1), firstKey, "the next customer's sale went under a key of its own");
    assertExpectedCash(register.id, coffeePrice());
  } catch (error) {
    console.log(`the page showed:\n${await pageText(shell.session)}`);
    throw error;
  } finally {
    await shell.stop().catch(() => {});
    standIn.link.setMode("forward");
  }
});
