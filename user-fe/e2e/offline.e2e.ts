// Offline operation in Chromium against the stand-in: a computer with a device credential signs
// known operators in without the server and sells at the counter while the server is away, with
// the real IndexedDB and Web Crypto; the queued sale reaches the server when it comes back.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { Page } from "playwright-core";
import { AUTH_TEXTS as T } from "../features/auth/texts";
import { FRAME_TEXTS as F } from "../features/frame/texts";
import { COMPLETE_TEXTS, PAYMENT_TEXTS, POS_TEXTS } from "../features/pos/texts";
import { SYNC_TEXTS } from "../features/sync/texts";
import { registerDevice, submitSignIn, useE2eSuite, waitUntil, type E2e } from "./harness";

let e2e: E2e;
let page: Page;

// The browser logs refused requests itself; and with a device credential it registers /sw.js,
// which the web deployment serves and this export does not.
const EXPECTED_NETWORK_NOISE = [/Failed to load resource/, /net::ERR_/, /unsupported MIME type/];
const DAY = 86_400_000;

useE2eSuite({ noise: EXPECTED_NETWORK_NOISE, use: (test) => ({ e2e, page } = test) });

// The operator copy is written after the session opened, without holding the sign-in up.
async function operatorRecord(email: string): Promise<{ verifiedAt: string; hash: string } | null> {
  return page.evaluate(
    (key) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("vendalume-offline");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains("operators")) return resolve(null);
          const read = db.transaction("operators").objectStore("operators").get(key);
          read.onsuccess = () => resolve(read.result ?? null);
          read.onerror = () => reject(read.error);
        };
      }),
    email,
  );
}

async function ageOperatorRecord(email: string, days: number): Promise<void> {
  await page.evaluate(
    ({ key, at }) =>
      new Promise<void>((resolve, reject) => {
        const open = indexedDB.open("vendalume-offline");
        open.onsuccess = () => {
          const store = open.result.transaction("operators", "readwrite").objectStore("operators");
          const read = store.get(key);
          read.onsuccess = () => {
            const write = store.put({ ...read.result, verifiedAt: new Date(at).toISOString() });
            write.onsuccess = () => resolve();
            write.onerror = () => reject(write.error);
          };
        };
      }),
    { key: email, at: Date.now() - days * DAY },
  );
}

async function signInOnlineThenOut(email: string): Promise<void> {
  await registerDevice(e2e, page);
  await submitSignIn(page, email);
  await page.getByTestId("signed-in").waitFor();
  await waitUntil("the operator remembered", async () => (await operatorRecord(email)) !== null);
  const record = await operatorRecord(email);
  assert.ok(record, "the operator was remembered");
  assert.ok(!JSON.stringify(record).includes("senha123"), "never the password itself");
  await page.getByRole("button", { name: F.signOut }).first().click();
  await page.waitForURL("**/login/");
}

describe("offline sign-in", () => {
  it("an operator signs in without the server after a first online sign-in, and the session survives a reload", async () => {
    await signInOnlineThenOut("caixa@loja.test");
    e2e.stub.control.stopResponding();
    await submitSignIn(page, "CAIXA@loja.test ");
    await page.getByTestId("signed-in").getByText("Carla Dias").waitFor();
    assert.ok(await page.evaluate(() => localStorage.getItem("erp_offline_session")));
    await page.reload();
    await page.getByTestId("signed-in").getByText("Carla Dias").waitFor();
  });

  it("refuses a wrong password, an unknown operator, and an online sign-in older than 7 days", async () => {
    await signInOnlineThenOut("caixa@loja.test");
    e2e.stub.control.stopResponding();
    await submitSignIn(page, "caixa@loja.test", "errada1");
    await page.getByRole("alert").getByText(T.offlineWrong).waitFor();
    await submitSignIn(page, "gerente@loja.test");
    await page.getByRole("alert").getByText(T.offlineUnknown).waitFor();
    await ageOperatorRecord("caixa@loja.test", 8);
    await submitSignIn(page, "caixa@loja.test");
    await page.getByRole("alert").getByText(T.offlineExpired).waitFor();
  });
});

// The client's id of each sale waiting in this computer's outbox: stored as pending, and without
// a verdict beside it that the next pull folds in.
async function pendingSaleIds(): Promise<string[]> {
  return page.evaluate(
    () =>
      new Promise<string[]>((resolve, reject) => {
        const open = indexedDB.open("vendalume-offline");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const transaction = open.result.transaction(["outbox", "outboxVerdicts"]);
          const records = transaction.objectStore("outbox").getAll();
          const answered = transaction.objectStore("outboxVerdicts").getAllKeys();
          transaction.oncomplete = () => {
            const verdicts = new Set(answered.result);
            resolve(
              (records.result as Array<{ id: string; state: string; payload: { id?: string } }>)
                .filter((record) => record.state === "pending" && !verdicts.has(record.id))
                .map((record) => String(record.payload.id)),
            );
          };
          transaction.onerror = () => reject(transaction.error);
        };
      }),
  );
}

// Signed in on a registered computer whose first complete copy is done, which is what lets the
// counter go on without the server. The counter is reached through the menu: a new page load
// would start the copy's session again, and until it has (the features asked again, the database
// opened), the counter sells and searches through the server.
async function openCounterWithCopy(): Promise<void> {
  await registerDevice(e2e, page);
  await submitSignIn(page, "caixa@loja.test");
  await page.getByTestId("signed-in").waitFor();
  await page.goto("/sincronizacao/");
  await page.getByText(/^Última sincronização: /).waitFor();
  await page.getByRole("navigation").getByRole("link", { name: "Ponto de Venda", exact: true }).click();
  await page.waitForURL("**/pos/");
}

// On the synchronisation page: the one queued record goes, by itself or by "Sincronizar agora".
async function syncUntilQueueEmpty(): Promise<void> {
  await page.getByText(SYNC_TEXTS.queueWaiting(1)).or(page.getByText(SYNC_TEXTS.queueEmpty)).waitFor();
  if (await page.getByText(SYNC_TEXTS.queueWaiting(1)).isVisible()) await page.getByRole("button", { name: SYNC_TEXTS.syncNow }).click();
  await page.getByText(SYNC_TEXTS.queueEmpty).waitFor();
}

describe("offline sale", () => {
  it("a sale made while the server is away waits in the queue and reaches the server once it is back", async () => {
    await openCounterWithCopy();
    const searchBox = page.getByRole("textbox", { name: /Bipe o código|Digite o nome/ });
    await searchBox.waitFor();
    const salesBefore = e2e.stub.state.sales.length;

    e2e.stub.control.stopResponding();
    await searchBox.fill("café");
    await page.getByRole("region", { name: POS_TEXTS.searchResults }).getByRole("button", { name: /Café Torrado/ }).click();
    const cart = page.getByRole("complementary", { name: POS_TEXTS.cart });
    await cart.getByText("Café Torrado 500 g").waitFor();
    await cart.getByRole("button", { name: POS_TEXTS.checkout }).click();
    const payment = page.getByRole("dialog", { name: /Pagamento/ });
    await payment.getByRole("tab", { name: /Dinheiro/ }).click();
    await payment.getByRole("button", { name: PAYMENT_TEXTS.confirm }).click();
    const done = page.getByRole("region", { name: COMPLETE_TEXTS.done });
    await done.getByText(COMPLETE_TEXTS.queued + COMPLETE_TEXTS.queuedTail).waitFor();
    await page.getByRole("link", { name: "1 " + F.queued }).waitFor();
    const [saleId] = await pendingSaleIds();
    assert.ok(saleId, "the sale waits in the outbox");
    assert.equal(e2e.stub.state.sales.length, salesBefore);

    e2e.stub.control.resume();
    await page.goto("/sincronizacao/");
    await syncUntilQueueEmpty();
    await page.getByText(SYNC_TEXTS.sent, { exact: true }).waitFor();
    assert.deepEqual(await pendingSaleIds(), []);
    const pushed = e2e.stub.state.sales.filter((sale) => sale.id === saleId);
    assert.equal(pushed.length, 1, "the server holds the sale once, under the client's id");
    assert.equal(e2e.stub.state.sales.length, salesBefore + 1);
    assert.equal(pushed[0]!.items[0]!.productId, e2e.stub.state.products.find((product) => product.name === "Café Torrado 500 g")!.id);
  });

  it("a reload within the wait for the verdict leaves nothing to record twice", async () => {
    await openCounterWithCopy();
    const salesBefore = e2e.stub.state.sales.length;

    // The push goes out and is held: no verdict within the counter's wait. Once the page is left,
    // pushes go through again.
    let holding = true;
    await page.route(/\/sync\/push/, (route) => (holding ? undefined : route.continue()));
    await page.getByRole("region", { name: POS_TEXTS.bestSellers }).getByRole("button", { name: /Café Torrado/ }).click();
    const cart = page.getByRole("complementary", { name: POS_TEXTS.cart });
    await cart.getByRole("button", { name: POS_TEXTS.checkout }).click();
    await page.getByRole("dialog", { name: /Pagamento/ }).getByRole("button", { name: PAYMENT_TEXTS.confirm }).click();
    await waitUntil("the sale in the outbox", async () => (await pendingSaleIds()).length > 0);
    const [saleId] = await pendingSaleIds();
    assert.ok(saleId, "the sale is in the outbox");
    holding = false;

    // The page may warn about leaving during the wait; leaving is confirmed, as a crash would.
    page.once("dialog", (dialog) => void dialog.accept());
    await page.reload();
    await cart.getByText(POS_TEXTS.emptyCart).waitFor();
    await page.goto("/sincronizacao/");
    await syncUntilQueueEmpty();
    assert.equal(e2e.stub.state.sales.length, salesBefore + 1);
    assert.equal(e2e.stub.state.sales.filter((sale) => sale.id === saleId).length, 1);
    await page.goto("/pos/");
    await cart.getByText(POS_TEXTS.emptyCart).waitFor();
    assert.equal(await page.getByText(POS_TEXTS.recoveredPrefix).count(), 0, "no sale is offered to recover");
  });
});
