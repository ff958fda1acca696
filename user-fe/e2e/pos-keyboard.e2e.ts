// A sale at the counter with the keyboard alone, in Chromium against the stand-in: from the
// counter's opening to the recorded sale, no click. In scanner mode the search box keeps the
// focus; Escape takes the keyboard to the cart, where F4 pays.

import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { Page } from "playwright-core";
import { COMPLETE_TEXTS, PAYMENT_TEXTS, POS_TEXTS } from "../features/pos/texts";
import { signIn, useE2eSuite, type E2e } from "./harness";
import { waitForPageIdle } from "./page-idle";

let e2e: E2e;
let page: Page;

useE2eSuite({ use: (test) => ({ e2e, page } = test) });

// A press of the keyboard counted, so the test says how many the sale took.
let presses = 0;
async function press(key: string): Promise<void> {
  presses += 1;
  await page.keyboard.press(key);
}

const focusedName = () =>
  page.evaluate(() => {
    const active = document.activeElement as HTMLElement | null;
    return active ? (active.getAttribute("aria-label") ?? active.textContent ?? "").trim() : "";
  });

// Tab until the focused control is named `name`; a bounded number of presses, then a failure.
async function tabTo(name: string, limit = 30): Promise<void> {
  for (let tried = 0; tried < limit; tried += 1) {
    if ((await focusedName()) === name) return;
    await press("Tab");
  }
  assert.fail(`"${name}" was not reached in ${limit} Tabs (the focus is on "${await focusedName()}")`);
}

describe("the counter by keyboard", () => {
  it("in scanner mode a sale is rung, paid and recorded with the keyboard alone", async () => {
    await signIn(page, "caixa@loja.test");
    await page.evaluate(() => localStorage.setItem("erp_pos_scanner_mode", "1"));
    const product = e2e.stub.state.products.find((candidate) => candidate.barcode && candidate.trackingType !== "serialized" && candidate.stock > 0)!;
    const before = e2e.stub.state.sales.length;
    presses = 0;

    await page.goto("/pos/");
    const searchBox = page.getByRole("textbox", { name: POS_TEXTS.scannerPlaceholder });
    await searchBox.waitFor();
    await waitForPageIdle(page);
    // The counter opens with the focus in the search box.
    await page.waitForFunction((label) => document.activeElement?.getAttribute("aria-label") === label, POS_TEXTS.scannerPlaceholder);
    presses += product.barcode!.length;
    await page.keyboard.type(product.barcode!);
    await press("Enter");
    await page.getByText(POS_TEXTS.added(product.name)).waitFor();

    // Out of the box to the cart; F4 pays from there.
    await press("Escape");
    assert.equal(await page.evaluate((cart) => document.activeElement?.closest(`aside[aria-label="${cart}"]`) !== null, POS_TEXTS.cart), true);
    await press("F4");
    const dialog = page.getByRole("dialog", { name: /^Pagamento · / });
    await dialog.waitFor();
    await tabTo(PAYMENT_TEXTS.confirm);
    await press("Enter");
    await page.getByRole("region", { name: COMPLETE_TEXTS.done }).waitFor();

    assert.equal(e2e.stub.state.sales.length, before + 1, "one sale recorded");
    const sale = e2e.stub.state.sales.at(-1)!;
    assert.deepEqual(
      sale.items.map((item) => item.productId),
      [product.id],
    );
    console.log(`a sale by keyboard took ${presses} key presses`);
  });
});
