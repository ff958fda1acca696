import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { BrowserContext, Page } from "playwright-core";
import { FORM_TEXTS as T, TRACKING_ACTION_TEXTS, TRACKING_TEXTS, UNIT_PANEL_TEXTS } from "../features/products/form-texts";
import { seedSession, useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let context: BrowserContext;
let page: Page;

useE2eSuite({ use: (test) => ({ e2e, context, page } = test) });

const signInAs = (email: string) => seedSession(e2e, context, email);

// A 1×1 PNG, enough for the upload road: presign, PUT, confirm, attach.
const PIXEL = Buffer.from("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==", "base64");

const storedProduct = (name: string) => e2e.stub.state.products.find((product) => product.name === name);

describe("product form and product page", () => {
  it("creates a product with its properties, adds images, edits it after an outside stock change, and converts its tracking", async () => {
    await signInAs("admin@loja.test");
    await page.goto("/products/new/");
    await page.getByLabel(T.name, { exact: true }).fill("Água com gás 500 ml");
    await page.getByLabel(T.sku, { exact: true }).fill("AGUA-500");
    await page.getByLabel(T.category, { exact: true }).selectOption("Bebidas");
    // The category's properties arrive with the category; "Gelado" is required there, and its
    // box left unticked answers "no".
    await page.getByText(T.propertiesCard).waitFor();
    await page.getByLabel("Origem do grão", { exact: true }).fill("Fonte serrana");
    await page.getByLabel(T.cost, { exact: true }).fill("1,20");
    await page.getByLabel(T.priceProduct, { exact: true }).fill("3,50");
    await page.getByLabel(T.initialStock, { exact: true }).fill("6");
    await page.getByRole("button", { name: T.saveProduct }).first().click();
    await page.waitForURL((url) => url.pathname === "/products/");

    const created = storedProduct("Água com gás 500 ml");
    assert.ok(created, "the product was created");
    assert.deepEqual(
      { stock: created.stock, cost: created.cost, price: created.price, properties: created.details?.customProperties },
      { stock: 6, cost: 1.2, price: 3.5, properties: [{ attributeId: "attr-1", value: "Fonte serrana" }, { attributeId: "attr-2", value: "false" }] },
    );

    await page.goto(`/products/view/?id=${created.id}`);
    await page.getByRole("heading", { name: "Água com gás 500 ml" }).waitFor();
    await page.locator("#product-image-0").setInputFiles({ name: "agua.png", mimeType: "image/png", buffer: PIXEL });
    await page.getByRole("img", { name: T.photoLabel }).waitFor();
    await page.locator("#product-image-1").setInputFiles({ name: "agua-2.png", mimeType: "image/png", buffer: PIXEL });
    await page.getByRole("img", { name: T.photoLabel }).nth(1).waitFor();
    assert.equal(storedProduct("Água com gás 500 ml")?.images.length, 2);

    // Two sold at the counter while the page was open: the rename must keep them sold.
    created.stock = 4;
    await page.getByLabel(T.name, { exact: true }).fill("Água com gás 510 ml");
    await page.getByLabel("Sim", { exact: true }).check();
    await page.getByRole("button", { name: T.saveChanges }).first().click();
    await page.getByRole("status").getByText(T.saved).waitFor();
    const renamed = storedProduct("Água com gás 510 ml");
    assert.deepEqual([renamed?.stock, renamed?.images.length], [4, 2]);
    assert.deepEqual(renamed?.details?.customProperties, [{ attributeId: "attr-1", value: "Fonte serrana" }, { attributeId: "attr-2", value: "true" }]);

    await page.getByRole("button", { name: TRACKING_ACTION_TEXTS.toSerialized.button }).click();
    await page.getByText(TRACKING_ACTION_TEXTS.toSerialized.withStock("4")).waitFor();
    await page.getByRole("button", { name: TRACKING_ACTION_TEXTS.toSerialized.confirm, exact: true }).click();
    await page.getByRole("tab", { name: T.tabUnits, selected: true }).waitFor();
    await page.getByTestId("unit-card").nth(3).waitFor();
    assert.equal(await page.getByTestId("unit-card").count(), 4);
    assert.equal(await page.getByRole("button", { name: UNIT_PANEL_TEXTS.edit }).count(), 4);

    await page.getByRole("tab", { name: T.tabData }).click();
    await page.getByTestId("tracking-mode").getByText(TRACKING_TEXTS.serialized.title).waitFor();
    assert.equal(storedProduct("Água com gás 510 ml")?.trackingType, "serialized");
  });

  it("a cashier without view_cost sees neither the cost nor the margin on the product page", async () => {
    await signInAs("caixa@loja.test");
    await page.goto("/products/view/?id=prod-1");
    await page.getByRole("heading", { name: "Café Torrado 500 g" }).waitFor();
    await page.getByLabel(T.name, { exact: true }).waitFor();
    assert.equal(await page.getByLabel(T.cost, { exact: true }).count(), 0);
    assert.equal(await page.getByTestId("margin-line").count(), 0);
    // The save goes through without a cost, and the stored cost stays.
    await page.getByLabel(T.name, { exact: true }).fill("Café Torrado 500 g tradicional");
    await page.getByRole("button", { name: T.saveChanges }).first().click();
    await page.getByRole("status").getByText(T.saved).waitFor();
    assert.equal(e2e.stub.state.products.find((product) => product.id === "prod-1")?.cost, 11.4);
  });
});
