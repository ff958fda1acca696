// The inventory's entries in Chromium against the stand-in: a manual entry online, a manual entry
// made while the server is away (queued on this computer and pushed once), and an entry from a
// supplier's NF-e XML.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { describe, it } from "node:test";
import type { Page } from "playwright-core";
import { purchasePayables } from "../../backend-stub/src/index";
import { INVENTORY_TEXTS as T } from "../features/inventory/texts";
import { SYNC_TEXTS } from "../features/sync/texts";
import { registerDevice, signIn, submitSignIn, useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let page: Page;

// With a device credential the export registers /sw.js, which it does not serve; the stand-in
// stopped on purpose makes the browser log refused requests.
const EXPECTED_NETWORK_NOISE = [/Failed to load resource/, /net::ERR_/, /unsupported MIME type/];
useE2eSuite({ noise: EXPECTED_NETWORK_NOISE, use: (test) => ({ e2e, page } = test) });

const stockOf = (id: string) => e2e.stub.state.products.find((product) => product.id === id)!.stock;
const entriesOf = (id: string) => e2e.stub.state.stockMovements.filter((movement) => movement.productId === id && movement.type === "entrada");

async function pickForLine(text: string, option: RegExp): Promise<void> {
  await page.getByRole("button", { name: T.addItem }).click();
  await page.getByLabel(T.product, { exact: true }).last().fill(text);
  await page.getByRole("option", { name: option }).click();
}

describe("manual entry", () => {
  it("online: the entry is booked once and listed in green with a plus", async () => {
    await signIn(page, "gerente@loja.test");
    await page.goto("/inventory/");
    await page.getByRole("link", { name: T.manualEntry }).click();
    await page.getByRole("heading", { name: T.manualTitle }).waitFor();
    await pickForLine("café", /Café Torrado 500 g/);
    await page.getByRole("button", { name: T.increase }).click();
    await page.getByLabel(T.reason).fill("Compra direta");
    await page.getByRole("button", { name: T.confirmEntry }).click();
    await page.waitForURL((url) => url.pathname === "/inventory/" || url.pathname === "/inventory");
    const row = page.getByRole("row", { name: /Café Torrado 500 g/ });
    await row.getByText("+2").waitFor();
    await row.getByText("Compra direta").waitFor();
    assert.equal(stockOf("prod-1"), 42);
    assert.equal(entriesOf("prod-1").length, 1);
  });

  it("a decimal in the whole-number quantity is refused and sends nothing; the whole number typed is booked as typed", async () => {
    await signIn(page, "gerente@loja.test");
    await page.goto("/inventory/new-manual/");
    await page.getByRole("heading", { name: T.manualTitle }).waitFor();
    await pickForLine("café", /Café Torrado 500 g/);
    const quantity = page.getByLabel(T.quantity, { exact: true });
    const posts = () => e2e.stub.control.requestCount("/inventory/movements", "POST");
    for (const typed of ["3,250", "1,5", "2.5"]) {
      await quantity.fill(typed);
      await page.getByRole("button", { name: T.confirmEntry }).click();
      await page.getByText(T.badQuantity).waitFor();
      assert.equal(await quantity.inputValue(), typed, `${typed} is shown as typed, not reshaped`);
    }
    assert.equal(posts(), 0);
    assert.equal(stockOf("prod-1"), 40);

    await quantity.fill("3");
    await page.getByRole("button", { name: T.confirmEntry }).click();
    await page.waitForURL((url) => url.pathname === "/inventory/" || url.pathname === "/inventory");
    assert.equal(stockOf("prod-1"), 43);
    assert.deepEqual(entriesOf("prod-1").map((movement) => movement.quantity), [3]);
  });

  it("offline: the entry waits on this computer and reaches the server once", async () => {
    e2e.stub.state.stores[0]!.permissions.find((setting) => setting.permissionKey === "manual_adjustment")!.enabled = true;
    await registerDevice(e2e, page);
    await submitSignIn(page, "caixa@loja.test");
    await page.getByTestId("signed-in").waitFor();
    await page.goto("/sincronizacao/");
    await page.getByText(/^Última sincronização: /).waitFor();
    await page.goto("/inventory/new-manual/");
    await page.getByRole("heading", { name: T.manualTitle }).waitFor();

    e2e.stub.control.stopResponding();
    await pickForLine("açúcar", /Açúcar Cristal 1 kg/);
    await page.getByLabel(T.quantity, { exact: true }).fill("5");
    await page.getByRole("button", { name: T.confirmEntry }).click();
    await page.getByText(T.savedOffline).waitFor();
    await page.waitForURL("**/sincronizacao/");
    assert.equal(entriesOf("prod-2").length, 0);

    e2e.stub.control.resume();
    await page.getByText(SYNC_TEXTS.queueWaiting(1)).or(page.getByText(SYNC_TEXTS.queueEmpty)).waitFor();
    if (await page.getByText(SYNC_TEXTS.queueWaiting(1)).isVisible()) await page.getByRole("button", { name: SYNC_TEXTS.syncNow }).click();
    await page.getByText(SYNC_TEXTS.queueEmpty).waitFor();
    assert.deepEqual(entriesOf("prod-2").map((movement) => [movement.quantity, movement.reason, movement.operator]), [[5, null, "Carla Dias"]]);
    assert.equal(stockOf("prod-2"), 8);
  });
});

describe("NF-e XML entry", () => {
  it("upload, link one item by hand, skip another, confirm: stock and payables booked", async () => {
    await signIn(page, "admin@loja.test");
    await page.goto("/inventory/new-xml/");
    const xml = readFileSync(new URL("../../backend-stub/test/fixtures/nfe-with-duplicatas.xml", import.meta.url));
    await page.getByLabel(T.xmlFileLabel).setInputFiles({ name: "nfe.xml", mimeType: "text/xml", buffer: xml });
    await page.getByText(T.nfeHeading("4521", "1")).waitFor();
    const items = page.getByTestId("nfe-item");
    await items.nth(0).getByText(T.badgeByEan).waitFor();

    await page.getByRole("button", { name: T.confirmEntry }).click();
    await page.getByText(T.undecided(2)).waitFor();

    await items.nth(1).getByPlaceholder(T.storeProductPlaceholder).fill("pilha");
    await items.nth(1).getByRole("option", { name: /Pilha Alcalina AA/ }).click();
    await items.nth(1).getByText(T.badgeLinked, { exact: true }).waitFor();
    await items.nth(2).getByLabel(T.skip).check();
    await items.nth(2).getByText(T.badgeSkipped).waitFor();
    await page.getByText(T.entering(2, 3)).waitFor();

    await page.getByRole("button", { name: T.confirmEntry }).click();
    await page.getByText(T.imported("4521")).waitFor();
    await page.waitForURL((url) => url.pathname.startsWith("/inventory") && !url.pathname.includes("new-xml"));
    assert.deepEqual([stockOf("prod-1"), stockOf("prod-4")], [50, 31]);
    const nfeImport = e2e.stub.state.nfe.imports.find((entry) => entry.nfNumber === "4521")!;
    assert.deepEqual(purchasePayables(e2e.stub.state, nfeImport.id).map((payable) => payable.amount), [77.95, 77.95]);
  });
});
