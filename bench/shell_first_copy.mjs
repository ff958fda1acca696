// The first copy of a large catalogue as the shop sees it, in the real shell: the stand-in given
// extra products, a computer registered (its device credential kept in the Secret Service) and a
// cashier signed in, after which the interface copies the catalogue from the stand-in by itself.
// The copy's time and its cost per product by tenth (from the products counted in the web view's
// IndexedDB), and how late the page's main thread answers meanwhile and for 10 s after the copy is
// complete (a timer asked every 20 ms); and the counter opened during the copy: the time to its
// first tiles (from the server while the copy is not complete), each click on a tile to the cart
// showing it, and the time to a sale.
// Compare with shell_catalogue_copy.mjs, the same engine writing the same pages without a server.
//   flock /tmp/balcora-port-3086.lock env BALCORA_BUILD_DIR=build node --import ./backend-stub/node_modules/tsx/dist/loader.mjs bench/shell_first_copy.mjs [sizes]
//   (under Xvfb and a D-Bus session; the export calls the stand-in on its fixed port, hence the lock)

import { loadavg } from "node:os";
import { startStub } from "../backend-stub/src/index.ts";
import { startLink } from "../tests/e2e/lib/link.mjs";
import { pageDriver } from "../tests/e2e/lib/page.mjs";
import { makeHome, startShell } from "../tests/e2e/lib/shell.mjs";
import { forgetDeviceCredential, signInOnline } from "../tests/e2e/offline/device.mjs";
import { COMPLETE_TEXTS, PAYMENT_TEXTS, POS_TEXTS } from "../tests/e2e/offline/texts.mjs";
import { appendAll, benchCatalogue } from "./bench-catalogue.ts";

const SIZES = (process.argv[2] ?? "50000,100000,200000").split(",").map(Number);
if (SIZES.some((size) => !Number.isInteger(size) || size < 1)) throw new Error(`catalogue sizes must be whole numbers, got "${process.argv[2]}"`);
const TARGET_LAG_MS = 100;
const TARGET_CLICK_MS = 100;
const TARGET_SALE_MS = 5_000;
const CLICKS = 20;
const tiles = `section[aria-label="${POS_TEXTS.bestSellers}"] button`;
const cart = `aside[aria-label="${POS_TEXTS.cart}"]`;
const dialog = '[role="dialog"]';
const done = `[role="region"][aria-label="${COMPLETE_TEXTS.done}"]`;

// In the page: a click on the first tile, and the time until the cart's text changes.
const CLICK = `
  const tile = document.querySelector(args[0]);
  const cart = document.querySelector(args[1]);
  if (!tile || !cart) return null;
  const before = cart.textContent;
  return await new Promise((resolve) => {
    const started = performance.now();
    const observer = new MutationObserver(() => { if (cart.textContent !== before) { observer.disconnect(); resolve(performance.now() - started); } });
    observer.observe(cart, { subtree: true, childList: true, characterData: true });
    tile.click();
    setTimeout(() => { observer.disconnect(); resolve(60_000); }, 60_000);
  });`;

// The counter opened while the copy runs: its tiles, clicks on a tile, then a cash sale.
async function counterDuringCopy(session, page) {
  const opened = Date.now();
  await page.click("nav a", "Ponto de Venda", { exact: true });
  await session.waitFor(`return document.querySelector(${JSON.stringify(tiles)}) !== null`, { timeoutMs: COPY_LIMIT_MS, intervalMs: 50 });
  const tilesMs = Date.now() - opened;
  const clicks = [];
  for (let k = 0; k < CLICKS; k += 1) {
    const { value } = await session.evaluate(CLICK, tiles, cart);
    if (typeof value === "number") clicks.push(value);
  }
  const selling = Date.now();
  await page.click(`${cart} button`, POS_TEXTS.checkout);
  await page.click(`${dialog} [role="tab"]`, "Dinheiro");
  await page.click(`${dialog} button`, PAYMENT_TEXTS.confirm);
  await session.waitFor(`return document.querySelector(${JSON.stringify(done)}) !== null`, { timeoutMs: 120_000, intervalMs: 50 });
  return { tilesMs, clicks, saleMs: Date.now() - selling };
}
const COPY_LIMIT_MS = 30 * 60_000;
const WATCH_AFTER_MS = 10_000;

// In the page: the products of the copy counted every half second with the moment, and the
// main thread's lateness, kept on window for the bench to read.
const PROBE = `
  if (window.__copyProbe) return true;
  const probe = (window.__copyProbe = { counts: [], lags: [], lagsAfter: [], doneAt: null });
  let expected = performance.now() + 20;
  setInterval(() => {
    const now = performance.now();
    (probe.doneAt === null ? probe.lags : probe.lagsAfter).push(Math.max(0, now - expected));
    expected = now + 20;
  }, 20);
  const count = () => new Promise((resolve) => {
    const open = indexedDB.open("vendalume-offline");
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("products")) { db.close(); return resolve(0); }
      const transaction = db.transaction(["products", "meta"]);
      const request = transaction.objectStore("products").count();
      const done = transaction.objectStore("meta").get("snapshotDone");
      transaction.oncomplete = () => {
        db.close();
        if (done.result?.value === true && probe.doneAt === null) probe.doneAt = performance.now();
        resolve(request.result);
      };
      transaction.onerror = () => { db.close(); resolve(null); };
    };
  });
  (async function loop() { for (;;) { const n = await count(); if (n !== null) probe.counts.push([performance.now(), n]); await new Promise((r) => setTimeout(r, 500)); } })();
  return true;`;

const percentile = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s.length === 0 ? 0 : s[Math.min(s.length - 1, Math.ceil(s.length * p) - 1)]; };

async function copyOnce(size, withCounter) {
  const stub = await startStub({ port: 0 });
  const link = await startLink(3086, stub.port);
  const home = makeHome();
  let shell;
  try {
    const seeded = stub.state.products.filter((product) => product.storeId === "store-1").length;
    appendAll(stub.state.products, benchCatalogue(stub.state.products.find((product) => product.storeId === "store-1" && product.type === "product"), 0, size));
    const total = seeded + size;
    shell = await startShell(home);
    const page = pageDriver(shell.session);
    await forgetDeviceCredential(shell.session);
    const started = Date.now();
    await signInOnline(shell.session, page, stub.control.issueDeviceCredential(), "caixa@loja.test");
    await shell.session.evaluate(PROBE);
    const counter = withCounter ? await counterDuringCopy(shell.session, page) : null;
    const copiedMeanwhile = withCounter ? await shell.session.execute("const last = window.__copyProbe.counts.at(-1); return last ? last[1] : 0;") : 0;
    const answer = await shell.session.waitFor(
      `const p = window.__copyProbe; const last = p.counts.at(-1); return last && last[1] >= ${total} ? JSON.stringify({ counts: p.counts, lags: p.lags }) : false;`,
      { timeoutMs: COPY_LIMIT_MS, intervalMs: 1000 },
    );
    const copyMs = Date.now() - started;
    const { counts, lags } = JSON.parse(answer);
    // What the page does once the copy is complete (the search index is built from it) lands on
    // the same thread: its lateness is watched for a while after the copy says it is complete.
    const lagsAfter = JSON.parse(
      await shell.session.waitFor(`const p = window.__copyProbe; return p.doneAt !== null && performance.now() - p.doneAt >= ${WATCH_AFTER_MS} ? JSON.stringify(p.lagsAfter) : false;`, {
        timeoutMs: COPY_LIMIT_MS,
        intervalMs: 1000,
      }),
    );
    const tenths = [];
    for (let k = 1; k <= 10; k += 1) {
      const start = counts.find(([, n]) => n >= (total * (k - 1)) / 10);
      const end = counts.find(([, n]) => n >= (total * k) / 10);
      tenths.push(start && end && end[1] > start[1] ? ((end[0] - start[0]) * 1000) / (end[1] - start[1]) : null);
    }
    return { total, copyMs, tenths, lagP95: percentile(lags, 0.95), lagMax: lags.length ? Math.max(...lags) : 0, lagAfterMax: lagsAfter.length ? Math.max(...lagsAfter) : 0, counter, copiedMeanwhile };
  } finally {
    if (shell) await forgetDeviceCredential(shell.session).catch(() => {});
    await shell?.stop();
    home.remove();
    await link.close();
    await stub.close();
  }
}

async function main() {
  console.log(`first copy from the stand-in in the shell (WebKitGTK), as a registered computer makes it, load average ${loadavg()[0].toFixed(1)}:`);
  let smallest = null;
  for (const size of SIZES) {
    // Twice: the copy alone, then with the counter opened meanwhile (it must keep its pace).
    const alone = await copyOnce(size, false);
    const { total, copyMs, tenths, lagP95, lagMax, lagAfterMax, counter, copiedMeanwhile } = await copyOnce(size, true);
    const perProduct = (alone.copyMs * 1000) / alone.total;
    smallest ??= perProduct;
    console.log(`  ${total.toLocaleString("en")} products (load average ${loadavg()[0].toFixed(1)}):`);
    console.log(`    the copy alone ${(alone.copyMs / 1000).toFixed(1)} s from the sign-in, ${perProduct.toFixed(0)} µs a product, ${(perProduct / smallest).toFixed(2)} × the smallest size's; main thread late p95 ${alone.lagP95.toFixed(0)} ms, at most ${alone.lagMax.toFixed(0)} ms, and at most ${alone.lagAfterMax.toFixed(0)} ms in the ${WATCH_AFTER_MS / 1000} s after it was complete`);
    console.log(`    cost per product by tenth of the copy alone (µs): ${alone.tenths.map((value) => (value === null ? "  n/a" : value.toFixed(0).padStart(5))).join(" ")}`);
    console.log(`    with the counter open: the copy ${(copyMs / 1000).toFixed(1)} s (${(copyMs / alone.copyMs).toFixed(2)} × alone); by tenth (µs): ${tenths.map((value) => (value === null ? "  n/a" : value.toFixed(0).padStart(5))).join(" ")}`);
    console.log(`    main thread late during it: p95 ${lagP95.toFixed(0)} ms, at most ${lagMax.toFixed(0)} ms (target p95 under ${TARGET_LAG_MS} ms: ${lagP95 < TARGET_LAG_MS ? "met" : "NOT met"}), and at most ${lagAfterMax.toFixed(0)} ms in the ${WATCH_AFTER_MS / 1000} s after it was complete`);
    const clickP95 = percentile(counter.clicks, 0.95);
    console.log(`    the counter: tiles ${(counter.tilesMs / 1000).toFixed(1)} s after it was opened; a click on a tile to the cart median ${percentile(counter.clicks, 0.5).toFixed(0)} ms, p95 ${clickP95.toFixed(0)} ms over ${counter.clicks.length} (target p95 under ${TARGET_CLICK_MS} ms: ${clickP95 < TARGET_CLICK_MS ? "met" : "NOT met"}); a cash sale ${(counter.saleMs / 1000).toFixed(1)} s (target under ${TARGET_SALE_MS / 1000} s: ${counter.saleMs < TARGET_SALE_MS ? "met" : "NOT met"}); ${copiedMeanwhile.toLocaleString("en")} of ${total.toLocaleString("en")} products copied by then`);
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
