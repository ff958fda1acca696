// The desktop update banner in the real shell, against a loopback update server offering 0.3.0:
// the signed-in layout finds and downloads the update by itself, then offers it only between
// sales (never while the counter's cart holds items) and refuses to install while this
// computer's offline queue still holds sales the server has not received.
// Runs under run-with-keyring (see tests/e2e/CMakeLists.txt), with the stand-in back-end in this
// process on the port the export was built for.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startStub } from "../../../backend-stub/src/index.ts";
import pos from "../../../user-fe/features/pos/texts.ts";
import sync from "../../../user-fe/features/sync/texts.ts";
import frame from "../../../user-fe/features/frame/texts.ts";
import { pageDriver } from "../lib/page.mjs";
import { makeHome, startShell } from "../lib/shell.mjs";
import { signInOnline } from "../offline/device.mjs";
import { installLocation, offerUpdate, releaseKeySkip as skip } from "../lib/update-server.mjs";

const VERSION = "0.3.0";
const READY = `Balcora ${VERSION} pronto para instalar. O app fecha e abre de novo em alguns segundos.`;
const waitingFor = (pending) =>
  `Balcora ${VERSION} pronto. Instala depois que ` +
  (pending === 1 ? "o registro na fila for enviado" : `os ${pending} registros na fila forem enviados`) + ".";

let stub;
let updates;
let location;
let root;
let shell;
let page;
// The interface's package is not an ES module one: each texts module arrives as one default export.
const T = { ...pos, SYNC_TEXTS: sync.SYNC_TEXTS, FRAME_TEXTS: frame.FRAME_TEXTS };
const home = makeHome();

before(async () => {
  if (skip) return;
  stub = await startStub({ port: 3086 });
  root = mkdtempSync(join(tmpdir(), "balcora-update-banner-"));
  updates = await offerUpdate(root, VERSION);
  // Should the button ever install, it replaces this copy, never the build's executable.
  location = installLocation(root);
  shell = await startShell(home, { extraEnv: { ...updates.env, BALCORA_TEST_UPDATER_INSTALL_PATH: location.target } });
  page = pageDriver(shell.session);

  // This computer sells offline: the credential the server issued to it, in its secure storage.
  await signInOnline(shell.session, page, stub.control.issueDeviceCredential(), "caixa@loja.test");
  // From the sign-in on, the page is never loaded again: the banner's download lives as long as
  // the page, and a page loaded anew checks and downloads for itself. The cashier moves through the
  // links instead, so every download the server counts is this page's.
  // The first complete copy is what lets the counter go on without the server.
  await page.click("a", T.SYNC_TEXTS.title, { exact: true });
  await page.find("p, div, span", "Última sincronização: ", { timeoutMs: 60000 });
  await page.click("a", "Ponto de Venda", { exact: true });
  await page.find(`input[aria-label="${T.POS_TEXTS.searchPlaceholder}"], input[aria-label="${T.POS_TEXTS.scannerPlaceholder}"]`);
});

after(async () => {
  stub?.control.resume();
  await shell?.stop();
  await updates?.close();
  await stub?.close();
  home.remove();
  if (root) rmSync(root, { recursive: true, force: true });
});

// What the banner shows: its sentence and its button ("enabled", "disabled" or "none"), or null.
const bannerScript = `
  const strip = [...document.querySelectorAll('[role="status"]')].find((e) => e.textContent.includes("Balcora "));
  if (!strip) return null;
  const button = [...strip.querySelectorAll("button")].find((b) => b.textContent.trim() === "Atualizar agora");
  return { text: strip.querySelector("p").textContent, button: button ? (button.disabled ? "disabled" : "enabled") : "none" };`;

async function expectBanner(expected, { timeoutMs = 20000 } = {}) {
  const want = JSON.stringify(expected);
  let seen;
  try {
    await shell.session.waitFor(`return JSON.stringify((() => { ${bannerScript} })()) === ${JSON.stringify(want)};`, { timeoutMs });
  } catch {
    seen = await shell.session.execute(bannerScript);
    assert.deepEqual(seen, expected, "the update banner");
  }
}

const cart = `aside[aria-label="Carrinho"]`;
const dialog = '[role="dialog"]';

async function addCoffee() {
  await page.type(`input[aria-label="${T.POS_TEXTS.searchPlaceholder}"], input[aria-label="${T.POS_TEXTS.scannerPlaceholder}"]`, "café");
  // The grid is titled as results once the answer for the typed text has come; until every tile
  // holds the product, a click may still reach another one.
  const results = `section[aria-label="${T.POS_TEXTS.searchResults}"] button`;
  await shell.session.waitFor(
    `const tiles = [...document.querySelectorAll(${JSON.stringify(results)})];
     return tiles.length > 0 && tiles.every((tile) => tile.textContent.includes("Café Torrado 500 g"));`,
  );
  await page.click(results, "Café Torrado 500 g");
  await page.find(`${cart} *`, "Café Torrado 500 g");
}

// A cash sale of what the cart holds, back at an empty counter afterwards.
async function sellForCash(expectedNotice) {
  await page.click(`${cart} button`, T.POS_TEXTS.checkout);
  await page.click(`${dialog} [role="tab"]`, "Dinheiro");
  await page.click(`${dialog} button`, T.PAYMENT_TEXTS.confirm, { exact: true });
  const done = `[role="region"][aria-label="${T.COMPLETE_TEXTS.done}"]`;
  await page.find(`${done} *`, expectedNotice);
  await page.click(`${done} button`, T.COMPLETE_TEXTS.newSale);
  await page.find(`${cart} *`, T.POS_TEXTS.emptyCart);
}

test("the downloaded update is offered only while the counter's cart is empty", { skip }, async () => {
  // The layout checks by itself 10 seconds after it opens, then downloads at once.
  await expectBanner({ text: READY, button: "enabled" }, { timeoutMs: 90000 });
  assert.equal(updates.sent.packages, 1, "the package was downloaded once");

  await addCoffee();
  await expectBanner(null);
  await page.click(`${cart} button[aria-label="${T.POS_TEXTS.decrease}"]`);
  await page.find(`${cart} *`, T.POS_TEXTS.emptyCart);
  await expectBanner({ text: READY, button: "enabled" });
});

test("installing waits until the sales kept in this computer's queue reach the server", { skip }, async () => {
  const salesBefore = stub.state.sales.length;
  stub.control.stopResponding();
  for (const pending of [1, 2]) {
    await addCoffee();
    await expectBanner(null);
    await sellForCash(T.COMPLETE_TEXTS.queued);
    await expectBanner({ text: waitingFor(pending), button: "disabled" });
  }
  assert.equal(stub.state.sales.length, salesBefore, "the server received nothing yet");

  await page.find("header a", `2 ${T.FRAME_TEXTS.queued}`);

  // The server is back; the cashier opens the queue and sends it, unless the counter already did
  // by itself on reconnecting (and the header's count went away with it).
  stub.control.resume();
  await page.click("a", T.SYNC_TEXTS.title, { exact: true });
  const queueEmpty = `return document.body.textContent.includes(${JSON.stringify(T.SYNC_TEXTS.queueEmpty)})`;
  await shell.session.waitFor(
    `${queueEmpty.replace("return ", "return (")}) || [...document.querySelectorAll("button")].some((b) => !b.disabled && b.textContent.includes(${JSON.stringify(T.SYNC_TEXTS.syncNow)}))`,
  );
  if (!(await shell.session.execute(queueEmpty))) await page.click("button", T.SYNC_TEXTS.syncNow);
  await shell.session.waitFor(queueEmpty, { timeoutMs: 40000 });
  await expectBanner({ text: READY, button: "enabled" });
  assert.equal(stub.state.sales.length, salesBefore + 2, "both sales reached the server");

  assert.equal(updates.sent.packages, 1, "the banner kept its download across the pages");
  assert.deepEqual(readFileSync(location.target), location.original, "nothing was installed");
});
