// A day at the counter without the server, in the real shell: twenty sales (cash and Pix, one of
// a serialized unit, one to a customer created at the counter), the register opened and a
// withdrawal, with the shell killed halfway. When the server is back, one synchronisation cycle
// brings every record to it exactly once, under the ids this computer gave them, and the local
// copy of the stock agrees with the server's.
//
// The stand-in runs inside this process, so its records outlive its time away: "away" is
// control.stopResponding(), which drops every connection unanswered, the way a server behind a
// dead link looks to the computer.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { startStub } from "../../../backend-stub/src/index.ts";
import { CASH_TEXTS, COMPLETE_TEXTS, PAYMENT_TEXTS, POS_TEXTS, SYNC_TEXTS } from "./texts.mjs";
import { pageDriver } from "../lib/page.mjs";
import { scaled } from "../lib/limits.mjs";
import { makeHome, startShell } from "../lib/shell.mjs";
import { waitUntil } from "../lib/wait.mjs";
import { signInOnline } from "./device.mjs";
import { readMeta, readOutbox, readTable } from "./local-db.mjs";

const COFFEE = "Café Torrado 500 g";
const BATTERIES = "Pilha Alcalina AA (par)";
const PHONE = "Celular Vale X1";
const SOLD_UNIT = "356938035643802";
const NEW_CUSTOMER = "Rita de Cássia Moura";

const dialog = '[role="dialog"]';
const done = `[role="region"][aria-label="${COMPLETE_TEXTS.done}"]`;
const cart = `aside[aria-label="${POS_TEXTS.cart}"]`;
const tiles = `section[aria-label="${POS_TEXTS.bestSellers}"] button`;

let stub;
const home = makeHome();

// A serialized product with three units, beside the seeded goods, so that one sale takes a unit.
function addSerializedProduct(state) {
  const base = state.products.find((product) => product.name === COFFEE);
  state.products.push({ ...base, id: "prod-x1", name: PHONE, sku: "CEL-X1", barcode: "7891000900901", price: 899, cost: 610, stock: 3, minStock: 0, category: "Utilidades", trackingType: "serialized", images: [] });
  ["356938035643801", SOLD_UNIT, "356938035643803"].forEach((imei, index) =>
    state.catalogue.items.push({
      id: `unit-x1-${index + 1}`,
      storeId: base.storeId,
      productId: "prod-x1",
      status: "available",
      cost: 610,
      createdAt: "2025-01-10T12:00:00.000Z",
      attributeValues: [{ attributeId: "attr-3", value: imei }],
    }),
  );
}

before(async () => {
  stub = await startStub({ port: 3086 });
  addSerializedProduct(stub.state);
});
after(async () => {
  await stub?.close();
  home.remove();
});

// The sales of the day: which product, how it is paid, and who buys it.
const SALES = Array.from({ length: 20 }, (_, index) => {
  const number = index + 1;
  if (number === 4) return { number, product: PHONE, unit: SOLD_UNIT, method: "pix" };
  if (number === 15) return { number, product: COFFEE, method: "dinheiro", newCustomer: NEW_CUSTOMER };
  return { number, product: number % 3 === 0 ? BATTERIES : COFFEE, method: number % 2 === 0 ? "pix" : "dinheiro" };
});
const TAB_LABEL = { dinheiro: "Dinheiro", pix: "Pix" };

async function sell(page, sale) {
  await page.find(`${cart} *`, POS_TEXTS.emptyCart);
  await page.click(tiles, sale.product);
  if (sale.unit) await page.click(`${dialog} button`, sale.unit);
  await page.find(`${cart} *`, sale.product);
  if (sale.newCustomer) {
    await page.click(`${cart} button`, POS_TEXTS.identifyCustomer);
    await page.type("#pos-customer-name", sale.newCustomer);
    await page.type("#pos-customer-document", "12345678909");
    await page.click(`${dialog} button`, POS_TEXTS.addToSale);
    await page.find(`${cart} *`, sale.newCustomer);
  }
  await page.click(`${cart} button`, POS_TEXTS.checkout);
  await page.click(`${dialog} [role="tab"]`, TAB_LABEL[sale.method]);
  await page.click(`${dialog} button`, PAYMENT_TEXTS.confirm);
  await page.find(`${done} p`, COMPLETE_TEXTS.queued);
  await page.click(`${done} button`, "Nova venda");
}

async function withdraw(session, page, amount, reason) {
  await page.click(`section[aria-label="${CASH_TEXTS.barName}"] button`, CASH_TEXTS.sangria, { exact: true });
  await page.type("#cash-movement-amount", amount);
  await page.type("#cash-movement-note", reason);
  await page.click(`${dialog} button`, CASH_TEXTS.submitMovement(CASH_TEXTS.sangria));
  await waitForText(session, CASH_TEXTS.sangriaNotice);
  await noticesGone(session);
}

// The notices sit over the cart's corner for a few seconds: the next sale's clicks wait for them
// to go, as a cashier's would.
const noticesGone = (session) => session.waitFor(`return !document.querySelector('[data-placement="bottom-right"]')?.children.length`);

// A failure says what the page showed instead.
async function waitForText(session, text) {
  try {
    await session.waitFor(`return document.body.innerText.includes(${JSON.stringify(text)})`);
  } catch (error) {
    const shown = await session.execute("return document.body.innerText").catch(() => "(unreadable)");
    throw new Error(`${error.message}\nthe page showed:\n${shown}`);
  }
}

// The stock each tile of the counter shows, by product name.
async function tileStock(session) {
  const pairs = await session.execute(
    `return [...document.querySelectorAll(arguments[0])].map((tile) => {
       const texts = [...tile.querySelectorAll("span")].map((span) => span.textContent.trim());
       const stock = texts.find((text) => text.endsWith(arguments[1]));
       return [texts[0], stock === undefined ? null : stock.slice(0, -arguments[1].length)];
     })`,
    tiles,
    POS_TEXTS.stockSuffix,
  );
  return Object.fromEntries(pairs.map(([name, stock]) => [name, stock === null ? null : Number(stock.replace(/\./g, "").replace(",", "."))]));
}

const byState = (records, state) => records.filter((record) => record.state === state);

test("sales made without the server, across a killed shell, reach it once each in one cycle", { timeout: scaled(240_000) }, async () => {
  const { state, control } = stub;
  const salesBefore = state.sales.length;
  const customersBefore = state.customers.length;

  let shell = await startShell(home);
  let page = pageDriver(shell.session);
  try {
    await signInOnline(shell.session, page, control.issueDeviceCredential(), "caixa@loja.test");
    // The first complete copy is what lets the counter go on alone.
    // Moving inside the page, as a person does: a full load in the middle of the interface's
    // first writes can leave the web view's database waiting.
    await page.click("nav a", "Sincronização", { exact: true });
    await waitForText(shell.session, "Última sincronização: ");

    control.stopResponding();
    const awayFrom = control.requests().length;

    await page.click("nav a", "Caixa", { exact: true });
    await page.click("button", CASH_TEXTS.openButton, { exact: true });
    await page.type("#cash-opening-change", "150");
    await page.click(`${dialog} button[type=submit]`, CASH_TEXTS.open);
    await waitForText(shell.session, CASH_TEXTS.openedNotice("Caixa deste computador"));
    await noticesGone(shell.session);

    await page.click("nav a", "Ponto de Venda", { exact: true });
    for (const sale of SALES.slice(0, 10)) {
      await sell(page, sale);
      if (sale.number === 6) await withdraw(shell.session, page, "80", "depósito no banco");
    }
    const beforeKill = await readTable(shell.session, "outbox");
    assert.equal(byState(beforeKill, "pending").length, 12, "the opening, ten sales and the withdrawal wait");

    const { lingering } = await shell.crash();
    if (lingering.length > 0) console.log(`ended by hand after the kill: ${lingering.join(", ")}`);

    // The same home: the same web-view storage and keyring entry.
    shell = await startShell(home);
    page = pageDriver(shell.session);
    await page.click("nav a", "Ponto de Venda", { exact: true });
    const afterRestart = await readTable(shell.session, "outbox");
    assert.deepEqual(
      afterRestart.map((record) => [record.id, record.state]).sort(),
      beforeKill.map((record) => [record.id, record.state]).sort(),
      "the kill lost nothing of the queue",
    );
    for (const sale of SALES.slice(10)) await sell(page, sale);

    const queued = await readTable(shell.session, "outbox");
    assert.equal(byState(queued, "pending").length, queued.length, "nothing was answered while the server was away");
    const ofType = (type) => queued.filter((record) => record.type === type);
    assert.equal(ofType("sale.create").length, 20);
    assert.equal(ofType("customer.create").length, 1);
    assert.equal(ofType("cashSession.open").length, 1);
    assert.equal(ofType("cashMovement.create").length, 1);
    const seqs = queued.map((record) => record.seq);
    assert.equal(new Set(seqs).size, seqs.length, "every record has its own sequence number");
    assert.ok(
      control.requests().slice(awayFrom).every((request) => request.status === null),
      "the server answered nothing while away",
    );
    assert.equal(state.sales.length, salesBefore);

    // The server is back; the queue goes in one push of one cycle.
    const backFrom = control.requests().length;
    control.resume();
    // The header's queue badge can vanish under the click once the engine's own retry has
    // delivered the queue, so the way to the page is the menu's link, which always stays.
    await page.click("nav a", "Sincronização", { exact: true });
    await page.find("button", SYNC_TEXTS.syncNow);
    if (!(await shell.session.execute(`return document.body.innerText.includes(${JSON.stringify(SYNC_TEXTS.queueEmpty)})`))) {
      await page.click("button", SYNC_TEXTS.syncNow);
    }
    await waitForText(shell.session, SYNC_TEXTS.queueEmpty);
    // A cycle pushes, then pulls; the pull folds the push's answers into the queue and brings the
    // copy up to what the push delivered. But a cycle the engine began while the server was still
    // away can end with its push: that push went unanswered, the pull found the server back, and
    // the push sent again was answered after the pull. Then one more cycle brings the copy up;
    // with the queue empty, it pushes nothing.
    let local = [];
    let cycledAgain = false;
    const pulledAfter = await waitUntil(
      "every record answered and a pull after the last answer",
      async () => {
        local = await readOutbox(shell.session);
        const answered = local.every((record) => record.state === "acked" || record.state === "settled");
        const lastAck = local.map((record) => record.ackedAt ?? "").sort().at(-1);
        const pulled = answered && (await readMeta(shell.session, "lastSyncAt")) > lastAck;
        if (answered && !pulled && !cycledAgain) {
          await page.click("button", SYNC_TEXTS.syncNow);
          cycledAgain = true;
        }
        return pulled;
      },
      { timeoutMs: 60_000, seen: async () => ({ records: local.map((record) => [record.type, record.state, record.ackedAt ?? null]), lastSyncAt: await readMeta(shell.session, "lastSyncAt") }) },
    );
    assert.deepEqual(
      local.filter((record) => record.state !== "acked" && record.state !== "settled").map((record) => [record.type, record.state, record.lastError]),
      [],
      "every record answered",
    );
    assert.ok(pulledAfter, "a pull followed the last answer");
    const pushes = control
      .requests()
      .slice(backFrom)
      .filter((request) => request.method === "POST" && request.path === "/sync/push" && request.status === 200);
    assert.equal(pushes.length, 1, "one push carried the whole queue");
    assert.deepEqual(
      pushes[0].body.commands.map((command) => command.id).sort(),
      queued.map((record) => record.id).sort(),
    );

    // On the server, each record once, under this computer's ids.
    const saleIds = ofType("sale.create").map((record) => record.payload.id);
    for (const id of saleIds) assert.equal(state.sales.filter((sale) => sale.id === id).length, 1, `sale ${id} once`);
    assert.equal(state.sales.length, salesBefore + 20);
    const methods = new Set(state.sales.filter((sale) => saleIds.includes(sale.id)).map((sale) => sale.paymentMethod));
    assert.deepEqual([...methods].sort(), ["dinheiro", "pix"]);

    const [customerCommand] = ofType("customer.create");
    assert.equal(state.customers.length, customersBefore + 1);
    const customer = state.customers.find((candidate) => candidate.id === customerCommand.payload.id);
    assert.equal(customer?.name, NEW_CUSTOMER);
    assert.equal(state.sales.filter((sale) => sale.customerId === customer.id).length, 1, "the sale is the new customer's");

    const unitSale = state.sales.find((sale) => sale.items.some((item) => item.itemId === "unit-x1-2"));
    assert.ok(unitSale && saleIds.includes(unitSale.id), "the unit went with its sale");
    assert.equal(state.catalogue.items.find((unit) => unit.id === "unit-x1-2").status, "sold");

    const [openCommand] = ofType("cashSession.open");
    const [movementCommand] = ofType("cashMovement.create");
    assert.equal(state.cashSessions.filter((session) => session.id === openCommand.payload.id).length, 1);
    const movements = state.cashMovements.filter((movement) => movement.id === movementCommand.payload.id);
    assert.deepEqual(
      movements.map(({ kind, amount, sessionId, note }) => ({ kind, amount, sessionId, note })),
      [{ kind: "sangria", amount: 80, sessionId: openCommand.payload.id, note: "depósito no banco" }],
    );
    assert.deepEqual(state.sync.issues, [], "nothing arrived out of order or needing a look");

    // What the counter shows of the stock is the server's again.
    await page.click("nav a", "Ponto de Venda", { exact: true });
    await page.find(tiles, PHONE);
    const shown = await tileStock(shell.session);
    for (const name of [COFFEE, BATTERIES, PHONE]) {
      assert.equal(shown[name], state.products.find((product) => product.name === name).stock, `stock of ${name}`);
    }
    const sold = (name) => SALES.filter((sale) => sale.product === name).length;
    assert.equal(state.products.find((product) => product.name === COFFEE).stock, 40 - sold(COFFEE));
    const unitCopy = (await readTable(shell.session, "productItems")).find((unit) => unit.id === "unit-x1-2");
    assert.equal(unitCopy?.status, "sold");
  } catch (error) {
    const shown = await shell.session.execute("return document.body.innerText").catch(() => "(unreadable)");
    console.log(`the page showed:\n${shown}`);
    const calls = control.requests().filter((request) => request.path.startsWith("/sync") || request.path.startsWith("/devices"));
    console.log(calls.map((request) => `${request.method} ${request.path}?${request.search} -> ${request.status}`).join("\n"));
    throw error;
  } finally {
    control.resume();
    await shell.stop();
  }
});
