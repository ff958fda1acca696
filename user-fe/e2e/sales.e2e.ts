import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { Page } from "playwright-core";
import { SALE_PAGE_TEXTS as T } from "../features/sales/page-texts";
import { signIn, useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let page: Page;

// A sale of goods only has no NFS-e: the page asks for its preview and the server answers 422,
// which the browser reports as a failed resource. Anything else still fails the test.
const GOODS_ONLY_PREVIEW = [/Failed to load resource: the server responded with a status of 422/];
// The lost answer, the failed read after it and the 409 of the retry are provoked on purpose.
const LOST_CANCELLATION = [/net::ERR_FAILED/, /status of 503/, /status of 409/];

useE2eSuite({ noise: [...GOODS_ONLY_PREVIEW, ...LOST_CANCELLATION], use: (test) => ({ e2e, page } = test) });

describe("sales list and sale page", () => {
  it("opens a sale from the list, emits its NFC-e and cancels it within the window", async () => {
    await signIn(page, "admin@loja.test");
    await page.goto("/sales/?statusLabel=Autorizada");
    await page.locator('a[href$="id=sale-1002"]').click();
    await page.getByRole("heading", { name: T.titleOf("sale-1002") }).waitFor();

    await page.getByRole("button", { name: T.emit }).click();
    await page.getByText(T.authorized).waitFor();
    const sale = () => e2e.stub.state.sales.find((candidate) => candidate.id === "sale-1002");
    assert.equal(sale()?.status, "autorizada");
    assert.ok(sale()?.nfceProtocol);

    await page.getByRole("button", { name: T.cancelNfce }).click();
    await page.getByLabel(T.reasonLabel).fill("Venda lançada em duplicidade");
    await page.getByRole("button", { name: T.cancelNfceConfirm }).click();
    await page.getByText(T.nfceCancelled).waitFor();
    assert.equal(sale()?.status, "cancelada");
    assert.equal(await page.getByRole("button", { name: T.cancelNfce }).count(), 0);
  });

  it("a lost cancellation answer and a retry answered 409 show the sale cancelled", async () => {
    await signIn(page, "admin@loja.test");
    const sale = () => e2e.stub.state.sales.find((candidate) => candidate.id === "sale-1002");
    // The server cancels on the first try, its answer never arrives, and the page's read of the
    // sale after it fails too: the page still shows a live sale, and the user tries again.
    let dropped = false;
    await page.route(/\/api\/v1\/sales\/sale-1002\/cancel\?/, async (route) => {
      if (dropped || route.request().method() !== "POST") return route.continue();
      dropped = true;
      await route.fetch();
      e2e.stub.control.failNext("/sales/sale-1002", 503, undefined, { method: "GET" });
      await route.abort("failed");
    });
    await page.goto("/reports/sales/view/?id=sale-1002");
    await page.getByRole("heading", { name: T.titleOf("sale-1002") }).waitFor();
    const cancel = async () => {
      await page.getByRole("button", { name: T.cancelSale }).click();
      await page.getByRole("button", { name: T.cancelSaleConfirm }).click();
    };
    await cancel();
    await page.getByText(T.cancelSaleFailed).waitFor();
    assert.equal(sale()?.status, "cancelada", "the server cancelled on the first try");

    await cancel();
    await page.getByText(T.saleAlreadyCancelled).waitFor();
    await page.getByRole("button", { name: T.cancelSale }).waitFor({ state: "detached" });
    await page.getByText("Cancelada", { exact: true }).first().waitFor();
    assert.equal(await page.getByRole("button", { name: T.emit }).count(), 0);
    assert.equal(await page.getByText("Autorizada", { exact: true }).count(), 0);
  });
});
