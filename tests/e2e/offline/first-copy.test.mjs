// A computer registered while the shop's catalogue is large: the counter opened during the first
// copy sells from the server (the copy is not complete yet), and the copy then completes.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startStub } from "../../../backend-stub/src/index.ts";
import { COMPLETE_TEXTS, PAYMENT_TEXTS, POS_TEXTS } from "./texts.mjs";
import { startLink } from "../lib/link.mjs";
import { pageDriver } from "../lib/page.mjs";
import { scaled } from "../lib/limits.mjs";
import { makeHome, startShell } from "../lib/shell.mjs";
import { forgetDeviceCredential, signInOnline } from "./device.mjs";

const EXTRA_PRODUCTS = 20_000;
// Each page of the copy held back a little, so the counter opens well before the copy ends.
const PULL_DELAY_MS = 150;
const COFFEE = "Café Torrado 500 g";
const tiles = `section[aria-label="${POS_TEXTS.bestSellers}"] button`;
const cart = `aside[aria-label="${POS_TEXTS.cart}"]`;
const dialog = '[role="dialog"]';
const done = `[role="region"][aria-label="${COMPLETE_TEXTS.done}"]`;

// The products in the web view's copy.
const COUNT = `
  const db = await new Promise((resolve, reject) => { const open = indexedDB.open("vendalume-offline"); open.onsuccess = () => resolve(open.result); open.onerror = () => reject(open.error); });
  try {
    if (!db.objectStoreNames.contains("products")) return 0;
    return await new Promise((resolve, reject) => { const r = db.transaction("products").objectStore("products").count(); r.onsuccess = () => resolve(r.result); r.onerror = () => reject(r.error); });
  } finally { db.close(); }`;

let stub;
let link;
const home = makeHome();

before(async () => {
  stub = await startStub({ port: 0 });
  link = await startLink(3086, stub.port);
  const template = stub.state.products.find((product) => product.storeId === "store-1" && product.type === "product");
  for (let index = 0; index < EXTRA_PRODUCTS; index += 1) {
    stub.state.products.push({ ...template, id: `extra-${index}`, name: `Produto extra ${index}`, sku: `EX-${index}`, barcode: `789${String(index).padStart(10, "0")}`, images: [] });
  }
  stub.control.setDelay("/sync/pull", PULL_DELAY_MS);
});
after(async () => {
  await link?.close();
  await stub?.close();
  home.remove();
});

test("the counter opened during the first copy sells from the server, and the copy then completes", { timeout: scaled(300_000) }, async () => {
  const total = stub.state.products.filter((product) => product.storeId === "store-1").length;
  const salesBefore = stub.state.sales.length;
  const shell = await startShell(home);
  const page = pageDriver(shell.session);
  try {
    await forgetDeviceCredential(shell.session);
    await signInOnline(shell.session, page, stub.control.issueDeviceCredential(), "caixa@loja.test");
    const askedFrom = stub.control.requests().length;
    await page.click("nav a", "Ponto de Venda", { exact: true });
    await page.click(tiles, COFFEE);
    await page.find(`${cart} *`, COFFEE);
    const copied = (await shell.session.evaluate(COUNT)).value;
    assert.ok(copied < total, `the copy was still running when the counter sold (${copied} of ${total})`);
    assert.ok(stub.control.requests().slice(askedFrom).some((request) => request.path === "/pos/products"), "the tiles came from the server");

    await page.click(`${cart} button`, POS_TEXTS.checkout);
    await page.click(`${dialog} [role="tab"]`, "Dinheiro");
    await page.click(`${dialog} button`, PAYMENT_TEXTS.confirm);
    await page.find(`${done} *`, COMPLETE_TEXTS.done);
    assert.equal(stub.state.sales.length, salesBefore + 1, "the sale is on the server");

    await shell.session.waitFor(`return (async () => { ${COUNT} })().then((n) => (window.__copied = n)), window.__copied === ${total}`, { timeoutMs: 240_000, intervalMs: 500 });
  } finally {
    await forgetDeviceCredential(shell.session).catch(() => {});
    await shell.stop();
  }
});
