// The counter restarted while the line to the server accepts connections and never answers, in
// the real shell: a registered computer sells from its copy without waiting out the requests it
// sent; and a sale the server recorded while its answer was lost, recovered after a kill and paid
// another way, stays one sale.
//
// The stand-in runs inside this process on a port of its own; the interface's port belongs to a
// relay (lib/link.mjs) that the test turns dead or makes lose the answer of a sale.

import { test } from "node:test";
import assert from "node:assert/strict";
import { COMPLETE_TEXTS, PAYMENT_TEXTS, POS_TEXTS } from "./texts.mjs";
import { COFFEE, cart, dialog, done, linkedStandIn, pageText, tiles } from "./linked-stand-in.mjs";
import { waitUntilOnDisk } from "../lib/on-disk.mjs";
import { pageDriver } from "../lib/page.mjs";
import { scaled } from "../lib/limits.mjs";
import { startShell } from "../lib/shell.mjs";
import { signInOnline, signInThroughServer } from "./device.mjs";
import { readTable } from "./local-db.mjs";
import { waitUntil } from "../lib/wait.mjs";

const standIn = linkedStandIn();

async function sellCoffee(page, method) {
  await page.click(tiles, COFFEE);
  await page.find(`${cart} *`, COFFEE);
  await page.click(`${cart} button`, POS_TEXTS.checkout);
  await page.click(`${dialog} [role="tab"]`, method);
  await page.click(`${dialog} button`, PAYMENT_TEXTS.confirm);
}

// The requests that used to hold the counter back, each for its whole time limit: the session's
// check gives up after 8 s, the others after 30 s.
const SESSION_CHECK = /\/api\/v1\/auth\/me[?\s]/;
const SLOW_CALLS = /\/api\/v1\/(settings\/features|settings\/permissions|devices\/me)[?\s]/;
// Asked for only once a user is known: the dashboard's figures.
const USER_PAGE_CALLS = /\/api\/v1\/(sales\/recent|reports\/sales\/kpis)[?\s]/;

test("restarted on a link that never answers, a registered computer shows its tiles and queues a sale without waiting for any request", { timeout: scaled(240_000) }, async () => {
  standIn.link.setMode("forward");
  const home = standIn.newHome();
  let shell = await startShell(home);
  let page = pageDriver(shell.session);
  try {
    await signInOnline(shell.session, page, standIn.stub.control.issueDeviceCredential(), "caixa@loja.test");
    await page.click("nav a", "Sincronização", { exact: true });
    await shell.session.waitFor(`return document.body.innerText.includes("Última sincronização: ")`);
    await shell.crash();

    standIn.link.setMode("dead");
    const restartedAt = Date.now();
    shell = await startShell(home);
    const shownAt = Date.now();
    page = pageDriver(shell.session);
    // The stored session goes on at once; the server's check of it is still away.
    await page.click("nav a", "Ponto de Venda", { exact: true, timeoutMs: 60_000 });
    const navAt = Date.now();
    await page.find(tiles, COFFEE, { timeoutMs: 60_000 });
    const tilesAt = Date.now();
    const held = standIn.link.held();
    const slowCalls = held.filter((entry) => SLOW_CALLS.test(entry.line));
    assert.ok(slowCalls.some((entry) => entry.line.includes("/settings/features")), "the features were asked for");
    assert.deepEqual(
      slowCalls.filter((entry) => entry.closedAt !== null).map((entry) => entry.line),
      [],
      "the tiles came while the features, the permissions and the device were still being asked for",
    );
    // The session's check may give up before a slow machine shows the tiles; what shows that
    // nobody waited for it is the order: the pages asked for their data while it was still away.
    // The link sees a connection, not the page's request: the web view keeps a few connections per
    // server, and a request made while all of them hang waits for one to close (on a busy machine,
    // the session check's own). So the dashboard's first request is the one that tells.
    const sessionCheck = held.find((entry) => SESSION_CHECK.test(entry.line));
    assert.ok(sessionCheck, "the session was checked");
    const userPageCalls = held.filter((entry) => USER_PAGE_CALLS.test(entry.line));
    assert.ok(userPageCalls.length > 0, "the dashboard asked for its figures");
    const firstUserPageCall = Math.min(...userPageCalls.map((entry) => entry.openedAt));
    assert.ok(
      sessionCheck.closedAt === null || firstUserPageCall < sessionCheck.closedAt,
      `the dashboard asked for its figures before the session's check ended (first at +${firstUserPageCall - sessionCheck.openedAt} ms, the check ended at +${sessionCheck.closedAt - sessionCheck.openedAt} ms)`,
    );

    await sellCoffee(page, "Pix");
    const confirmedAt = Date.now();
    await page.find(`${done} p`, COMPLETE_TEXTS.queued, { timeoutMs: 30_000 });
    const queuedAt = Date.now();
    const sales = (await readTable(shell.session, "outbox")).filter((record) => record.type === "sale.create");
    assert.deepEqual(sales.map((record) => record.state), ["pending"]);
    assert.ok(!standIn.link.held().some((entry) => /^POST \/api\/v1\/sales[ ?]/.test(entry.line)), "the sale went to the queue, not to the server");
    const since = (at) => `${at - restartedAt} ms`;
    console.log(`after the restart: page shown ${since(shownAt)}, counter opened ${since(navAt)}, tiles ${since(tilesAt)}, sale confirmed ${since(confirmedAt)}, queued ${since(queuedAt)}`);
  } catch (error) {
    console.log(`the page showed:\n${await pageText(shell.session)}`);
    const held = standIn.link.held();
    const first = held[0]?.openedAt ?? 0;
    console.log(held.map((entry) => `${entry.line} opened=+${entry.openedAt - first} ms closed=${entry.closedAt === null ? "no" : entry.closedAt - entry.openedAt + " ms"}`).join("\n"));
    throw error;
  } finally {
    await shell.stop().catch(() => {});
    standIn.link.setMode("forward");
  }
});

test("a sale the server recorded while its answer was lost, recovered after a kill and paid another way, is one sale", { timeout: scaled(240_000) }, async () => {
  standIn.link.setMode("forward");
  const home = standIn.newHome();
  let shell = await startShell(home);
  let page = pageDriver(shell.session);
  const { state } = standIn.stub;
  const salesBefore = state.sales.length;
  try {
    // A computer without a credential: the counter sells through the server.
    await signInThroughServer(shell.session, page, "caixa@loja.test");
    await page.click("nav a", "Ponto de Venda", { exact: true });
    await page.find(tiles, COFFEE);

    standIn.link.setMode("hold-sale-answers");
    await sellCoffee(page, "Pix");
    await waitUntil("the sale on the server", () => state.sales.length > salesBefore, {
      timeoutMs: 30_000,
      seen: () => `${state.sales.length - salesBefore} new sale(s)`,
    });
    assert.equal(state.sales.length, salesBefore + 1, "the server recorded the sale");
    // The kill comes once the cart and the sale's key kept before sending are on disk.
    const posted = standIn.stub.control.requests().filter((request) => request.method === "POST" && request.path === "/sales");
    await waitUntilOnDisk(home.root, posted.at(-1).headers["idempotency-key"]);
    await shell.crash();

    standIn.link.setMode("forward");
    // A server that cannot say what the key holds (one without the question): the cart comes back
    // as maybe recorded, and only confirming it tells.
    standIn.stub.control.failNext("/sales/by-key/", 404, { message: "Rota não encontrada." });
    shell = await startShell(home);
    page = pageDriver(shell.session);
    await page.click("nav a", "Ponto de Venda", { exact: true });
    await page.find('[role="status"] p', POS_TEXTS.recoveredMaybeRecorded);
    await page.click('[role="status"] button', POS_TEXTS.recover, { exact: true });
    await page.find(`${cart} *`, COFFEE);
    await page.click(`${cart} button`, POS_TEXTS.checkout);
    await page.click(`${dialog} [role="tab"]`, "Dinheiro");
    await page.click(`${dialog} button`, PAYMENT_TEXTS.confirm);
    await page.find(`${done} p`, COMPLETE_TEXTS.recordedEarlier);
    // The receipt shown is the sale as recorded: paid by Pix, whatever was chosen now.
    const finished = await shell.session.execute(`return document.querySelector(arguments[0])?.innerText ?? ""`, done);
    assert.ok(finished.includes("Pix") && !finished.includes("Dinheiro"), `the receipt shows the recorded Pix:\n${finished}`);

    assert.equal(state.sales.length, salesBefore + 1, "still one sale");
    assert.equal(state.sales.at(-1).paymentMethod, "pix");
    const keys = standIn.stub.control
      .requests()
      .filter((request) => request.method === "POST" && request.path === "/sales")
      .map((request) => request.headers["idempotency-key"]);
    assert.equal(new Set(keys).size, 1, `every post of the sale under one key: ${keys.join(", ")}`);
  } catch (error) {
    console.log(`the page showed:\n${await pageText(shell.session)}`);
    throw error;
  } finally {
    await shell.stop().catch(() => {});
    standIn.link.setMode("forward");
  }
});
