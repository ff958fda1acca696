import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { BrowserContext, Page } from "playwright-core";
import { STOCK_COUNT_TEXTS as T } from "../features/stock-counts/texts";
import { seedSession, useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let context: BrowserContext;
let page: Page;

useE2eSuite({ use: (test) => ({ e2e, context, page } = test) });

const signInAs = (email: string) => seedSession(e2e, context, email);

// The category "Telefonia": SIM cards counted by quantity, and a phone with two units in stock
// (one will not be on the shelf) and one returned unit that is.
const IMEI = { onShelf: "350000000000001", missing: "350000000000002", returned: "350000000000003" };
function seedTelefonia(): void {
  const { state } = e2e.stub;
  const base = state.products[0]!;
  state.catalogue.categories.push({ id: "cat-tel", storeId: base.storeId, name: "Telefonia", description: "", createdAt: "2026-01-01T00:00:00.000Z" });
  state.products.push(
    { ...base, id: "prod-chip", name: "Chip pré-pago", sku: "CHIP", barcode: "7890000000002", category: "Telefonia", stock: 10, cost: 2 },
    { ...base, id: "prod-phone", name: "Celular X", sku: "CEL-X", barcode: "7890000000001", category: "Telefonia", trackingType: "serialized", stock: 2, cost: 900 },
  );
  const unit = (id: string, imei: string, status: "available" | "returned") => ({
    id, storeId: base.storeId, productId: "prod-phone", status, cost: 900, createdAt: "2026-01-01T00:00:00.000Z", attributeValues: [{ attributeId: "attr-3", value: imei }],
  });
  state.catalogue.items.push(unit("unit-1", IMEI.onShelf, "available"), unit("unit-2", IMEI.missing, "available"), unit("unit-3", IMEI.returned, "returned"));
}

describe("stock count", () => {
  it("counts a scanner burst of 10 reads, previews, takes the unit decisions and applies the balance", async () => {
    seedTelefonia();
    await signInAs("gerente@loja.test");
    await page.goto("/inventory/counts/");
    await page.getByLabel(T.scope).selectOption({ label: "Telefonia" });
    await page.getByRole("button", { name: T.open }).click();
    await page.waitForURL((url) => url.pathname === "/inventory/counts/view/");
    const code = page.getByLabel(T.code);
    await code.waitFor();
    await page.waitForFunction(() => document.activeElement?.id === "count-code");

    // Ten reads as a scanner sends them: each code and its Enter, with no wait for any answer. The
    // answers come slower than the scanner, so they arrive while later reads are already out.
    e2e.stub.control.setDelay("/stock-counts/", 400);
    const burst = [...Array.from({ length: 8 }, () => "CHIP"), IMEI.onShelf, IMEI.returned];
    for (const read of burst) {
      await page.keyboard.type(read);
      await page.keyboard.press("Enter");
    }
    await page.getByTestId("count-read-count").getByText("10" + T.readsSuffix).waitFor();
    assert.equal(await page.getByTestId("count-read-total").textContent(), "10");
    assert.equal(e2e.stub.state.stockCounts[0]?.reads.length, 10);
    assert.equal(await page.getByRole("list", { name: T.log }).getByRole("listitem").count(), 10);
    e2e.stub.control.setDelay("/stock-counts/", 0);

    await page.getByRole("button", { name: T.preview }).click();
    await page.getByText(T.missingTitle).waitFor();
    const apply = page.getByRole("button", { name: T.apply, exact: true });
    assert.equal(await apply.isDisabled(), true);
    await page.getByText("2" + T.awaitingSuffix).waitFor();
    await page.getByRole("group", { name: IMEI.missing }).getByLabel(T.writeOff).check();
    await page.getByText("1" + T.awaitingSuffix).waitFor();
    await page.getByRole("group", { name: IMEI.returned }).getByLabel(T.bringBack).check();
    await page.waitForFunction((name) => [...document.querySelectorAll("button")].some((b) => b.textContent === name && !b.disabled), T.apply);

    await apply.click();
    const dialog = page.getByRole("alertdialog", { name: T.applyTitle });
    await dialog.getByText(T.applyMessage(1, 2)).waitFor();
    await dialog.getByRole("button", { name: T.apply }).click();
    await page.getByText(T.appliedToast(3)).waitFor();
    await page.getByText(" 3" + T.adjustmentsSuffix, { exact: false }).waitFor();
    await page.getByText(T.appliedAtPrefix, { exact: false }).waitFor();

    const { state } = e2e.stub;
    const stock = (id: string) => state.products.find((product) => product.id === id)?.stock;
    const unitStatus = (id: string) => state.catalogue.items.find((item) => item.id === id)?.status;
    assert.deepEqual([stock("prod-chip"), stock("prod-phone")], [8, 2]);
    assert.deepEqual([unitStatus("unit-1"), unitStatus("unit-2"), unitStatus("unit-3")], ["available", "removed", "available"]);
    assert.equal(state.stockCounts[0]?.status, "applied");
  });
});
