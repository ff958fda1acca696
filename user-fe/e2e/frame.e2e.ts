import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { Page } from "playwright-core";
import { FRAME_TEXTS as F } from "../features/frame/texts";
import { ROUTE_TEXTS as R } from "../shared/routes/texts";
import { registerDevice, signIn, submitSignIn, useE2eSuite, waitUntil, type E2e } from "./harness";

let e2e: E2e;
let page: Page;

// Signed-out and offline-session pages ask the stand-in for lists it refuses (401): the
// browser logs those refusals itself. A browser with a device credential registers /sw.js, which
// the web deployment serves and this export does not: the browser logs that refusal too.
const EXPECTED_NETWORK_NOISE = [/Failed to load resource/, /net::ERR_/, /unsupported MIME type/];

useE2eSuite({ noise: EXPECTED_NETWORK_NOISE, use: (test) => ({ e2e, page } = test) });

// Every account signed in here lands on the dashboard.
async function signInToDashboard(email: string): Promise<void> {
  await signIn(page, email);
  await page.waitForURL("**/dashboard/");
}

// The operator's copy is written once the online session is open, without holding it up.
async function waitForOperatorCopy(email: string): Promise<void> {
  const stored = () =>
    page.evaluate(
      (key) =>
        new Promise<boolean>((resolve) => {
          const open = indexedDB.open("vendalume-offline");
          open.onerror = () => resolve(false);
          open.onsuccess = () => {
            const db = open.result;
            if (!db.objectStoreNames.contains("operators")) return resolve(false);
            const read = db.transaction("operators").objectStore("operators").get(key);
            read.onsuccess = () => resolve(read.result !== undefined);
            read.onerror = () => resolve(false);
          };
        }),
      email,
    );
  await waitUntil("the operator remembered", stored);
}

const pathname = () => new URL(page.url()).pathname;
const sidebar = () => page.locator("aside");
const storedCollapse = () => page.evaluate(() => localStorage.getItem("erp_sidebar_collapsed"));

describe("routes", () => {
  for (const signedIn of [false, true]) {
    it(`an unknown path shows "not found" and stays put (${signedIn ? "signed in" : "signed out"})`, async () => {
      if (signedIn) await signInToDashboard("gerente@loja.test");
      let loads = 0;
      page.on("load", () => loads++);
      await page.goto("/nao/existe/?x=1");
      await page.getByRole("heading", { name: R.notFound }).waitFor();
      // A reload loop would load the page again once the client router took over.
      await page.waitForLoadState("networkidle");
      assert.equal(loads, 1);
      assert.equal(pathname(), "/nao/existe/");
      await page.getByRole("link", { name: R.goHome }).click();
      await page.waitForURL(signedIn ? "**/dashboard/" : "**/login/");
    });
  }

  it("a signed-out visit to a signed-in page goes to the sign-in page", async () => {
    await page.goto("/financeiro/contas/");
    await page.waitForURL("**/login/");
  });

  it("the root page forwards: to sign-in without a session, to the dashboard with one", async () => {
    await page.goto("/");
    await page.waitForURL("**/login/");
    await signInToDashboard("caixa@loja.test");
    await page.goto("/");
    await page.waitForURL("**/dashboard/");
  });

  it("/reports replaces itself by /reports/sales", async () => {
    await signInToDashboard("gerente@loja.test");
    await page.goto("/reports/");
    await page.waitForURL("**/reports/sales/");
    await page.getByRole("heading", { name: "Relatório de Vendas" }).waitFor();
  });

  it("a store without the counter hides it and its route says so; a cashier meets the finance restriction", async () => {
    await signInToDashboard("gerente@enxuta.test");
    await page.getByRole("link", { name: "Clientes" }).waitFor();
    assert.equal(await page.getByRole("link", { name: "Ponto de Venda" }).count(), 0);
    await page.goto("/pos/");
    await page.getByText(R.featureOff).waitFor();
    await page.getByRole("button", { name: F.signOut }).click();
    await page.waitForURL("**/login/");
    await signInToDashboard("caixa@loja.test");
    await page.goto("/financeiro/");
    await page.getByText(R.financeRestricted).waitFor();
  });
});

describe("frame", () => {
  it("shows the store's colour, names and title", async () => {
    await signInToDashboard("admin@loja.test");
    await page.getByTestId("store-name").getByText("Loja Demo", { exact: true }).waitFor();
    await page.getByText("Loja Demo Utilidades").waitFor();
    await page.waitForFunction(() => getComputedStyle(document.documentElement).getPropertyValue("--primary").trim() === "#1d4ed8");
    await page.waitForFunction(() => document.title === "Dashboard · Loja Demo · Balcora");
  });

  it("a store name and a customer name with two blanks, a tab and ESC leave every page usable", async () => {
    // The browser keeps titles with blanks collapsed and control characters as blanks.
    const kept = (text: string) => text.replace(/[\u0000-\u001f\u007f\s]+/g, " ").trim();
    const storeName = "Loja  Demo\t\u001bCentro";
    const customerName = "Maria  Silva\t\u001bCosta";
    const { token } = await e2e.stub.control.signIn("admin@loja.test");
    const send = async (path: string, method: string, body: unknown) => {
      const answer = await fetch(`${e2e.stub.url}${path}?storeId=store-1`, {
        method,
        headers: { Authorization: `Bearer ${token}`, "Content-Type": "application/json" },
        body: JSON.stringify(body),
        signal: AbortSignal.timeout(10_000),
      });
      assert.ok(answer.ok, `${method} ${path}: ${answer.status}`);
      return (await answer.json()) as { id: string };
    };
    // Stored before names were checked: written clean, then given the blanks and controls.
    await send("/settings/company", "PATCH", { shortName: "Loja" });
    const customer = await send("/customers", "POST", { type: "PF", name: "Maria" });
    e2e.stub.state.stores.find((store) => store.id === "store-1")!.company!.shortName = storeName;
    e2e.stub.state.customers.find((stored) => stored.id === customer.id)!.name = customerName;

    // A page whose main thread never yields answers no wait: each of these would time out.
    const titled = (title: string) => page.waitForFunction((wanted) => document.title === wanted, kept(title), { timeout: 15_000 });
    await signInToDashboard("admin@loja.test");
    await titled(`Dashboard · ${storeName} · Balcora`);
    for (const [path, heading] of [
      ["/settings/", "Configurações"],
      ["/pos/", "Ponto de Venda"],
      [`/customers/view/?id=${customer.id}`, customerName],
    ]) {
      await page.goto(path);
      await titled(`${heading} · ${storeName} · Balcora`);
      await page.getByRole("heading", { level: 1 }).waitFor({ timeout: 15_000 });
    }
    await page.getByRole("button", { name: F.signOut }).first().click();
    await page.waitForURL("**/login/");
    await page.reload();
    await submitSignIn(page, "admin@loja.test");
    await page.waitForURL("**/dashboard/", { timeout: 15_000 });
  });

  it("the window itself never scrolls: pages with image fields scroll inside their main area", async () => {
    // Short enough that both pages' image fields lie below the window's bottom edge.
    await page.setViewportSize({ width: 1280, height: 360 });
    await signInToDashboard("admin@loja.test");
    for (const path of ["/products/view/?id=prod-1", "/settings/"]) {
      await page.goto(path);
      await page.locator('main input[type="file"]').first().waitFor({ state: "attached" });
      const sizes = await page.evaluate(() => ({
        document: document.documentElement.scrollHeight,
        window: window.innerHeight,
        main: document.querySelector("main")!.scrollHeight,
      }));
      assert.ok(sizes.main > sizes.window, `${path}: the page is taller than the window (${JSON.stringify(sizes)})`);
      assert.equal(sizes.document, sizes.window, `${path}: the document is as tall as the window`);
    }
  });

  it("a store without a colour gets the product's", async () => {
    await signInToDashboard("gerente@enxuta.test");
    await page.getByTestId("store-name").getByText("Mercadinho Enxuto").waitFor();
    await page.waitForFunction(() => getComputedStyle(document.documentElement).getPropertyValue("--primary").trim() === "#0F766E");
  });

  it("remembers the sidebar's collapse, except on the counter", async () => {
    await signInToDashboard("gerente@loja.test");
    await page.getByRole("button", { name: F.collapse }).click();
    await page.waitForSelector('aside[data-collapsed="true"]');
    assert.equal(await storedCollapse(), "1");
    await page.reload();
    await page.waitForSelector('aside[data-collapsed="true"]');

    await page.getByRole("button", { name: F.expand }).click();
    assert.equal(await storedCollapse(), "0");
    await page.getByRole("link", { name: "Ponto de Venda" }).click();
    await page.waitForURL("**/pos/");
    await page.waitForSelector('aside[data-collapsed="true"]');
    await page.getByRole("button", { name: F.expand }).click();
    await page.waitForSelector('aside[data-collapsed="false"]');
    assert.equal(await storedCollapse(), "0");

    // Expanding on the counter is forgotten once the path changes.
    await sidebar().getByRole("link", { name: "Dashboard" }).click();
    await page.waitForURL("**/dashboard/");
    await page.waitForSelector('aside[data-collapsed="false"]');
    await sidebar().getByRole("link", { name: "Ponto de Venda" }).click();
    await page.waitForURL("**/pos/");
    await page.waitForSelector('aside[data-collapsed="true"]');
  });

  it("opens the current group and marks only the current child", async () => {
    await signInToDashboard("gerente@loja.test");
    await page.goto("/products/categories/");
    const current = page.locator('aside [aria-current="page"]');
    await current.getByText("Categorias").waitFor();
    assert.equal(await current.count(), 1);
    assert.equal(await page.getByRole("button", { name: "Produtos" }).getAttribute("aria-expanded"), "true");
  });

  it("a notice vanishes after 4 seconds: confirming the password after an offline sign-in", async () => {
    // A real offline session: a first online sign-in on a computer with a device credential
    // leaves the operator's copy, and the next sign-in happens with the stand-in unreachable.
    await page.clock.install();
    await registerDevice(e2e, page);
    await signInToDashboard("caixa@loja.test");
    await waitForOperatorCopy("caixa@loja.test");
    await page.getByRole("button", { name: F.signOut }).first().click();
    await page.waitForURL("**/login/");
    e2e.stub.control.stopResponding();
    await submitSignIn(page, "caixa@loja.test");
    await page.waitForURL("**/dashboard/");
    e2e.stub.control.resume();
    await page.getByRole("button", { name: F.backOnline }).click();
    await page.getByLabel(F.password, { exact: true }).fill("senha123");
    // From here the page's clock stands still except when the test moves it, so the 4 seconds are
    // counted on it alone, however long the machine takes to show the notice. The pause lands a
    // little ahead of the page's time, which keeps running until then.
    await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 10_000);
    await page.getByRole("button", { name: F.signIn, exact: true }).click();
    const notice = page.getByRole("status").getByText(F.reconnected);
    await notice.waitFor();
    await page.clock.runFor(3999);
    assert.equal(await notice.count(), 1, "the notice went before 4 s");
    await page.clock.runFor(1);
    await notice.waitFor({ state: "detached" });
  });
});
