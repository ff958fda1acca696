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

useE2eSuite({ noise: GOODS_ONLY_PREVIEW, use: (test) => ({ e2e, page } = test) });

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
});
