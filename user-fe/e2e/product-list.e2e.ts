import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { Page } from "playwright-core";
import { ATTRIBUTE_TEXTS as A, CATEGORY_TEXTS as C } from "../features/products/catalogue-admin-texts";
import { PRODUCT_LIST_TEXTS as T } from "../features/products/list-texts";
import { signIn, useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let page: Page;

useE2eSuite({ use: (test) => ({ e2e, page } = test) });

const ADMIN = "admin@loja.test";
const MANAGER = "gerente@loja.test";
const CASHIER = "caixa@loja.test";

const productLink = (name: string) => page.getByRole("link", { name, exact: true });
const listedProducts = () => page.locator("tbody tr td:nth-child(2) a").allTextContents();

async function waitForListed(names: string[]): Promise<void> {
  // Each wait ends at the locator's own limit; the list is read once the expected rows are there.
  for (const name of names) await productLink(name).waitFor();
  await page.waitForFunction((count) => document.querySelectorAll("tbody tr td:nth-child(2) a").length === count, names.length);
  assert.deepEqual((await listedProducts()).sort(), [...names].sort());
}

// A marker on the window survives only as long as the page is not loaded again.
async function markPage(): Promise<void> {
  await page.evaluate(() => ((window as unknown as { notReloaded: boolean }).notReloaded = true));
}
async function assertNotReloaded(): Promise<void> {
  assert.equal(await page.evaluate(() => (window as unknown as { notReloaded?: boolean }).notReloaded), true, "the page was loaded again");
}

const listRequests = (path: string) => e2e.stub.control.requests().filter((request) => request.method === "GET" && request.path === path).length;

describe("product list", () => {
  it("finds products by type tab, search, category chip and low stock, keeping the filters in the address", async () => {
    await signIn(page, ADMIN);
    await page.goto("/products/");
    await waitForListed(["Café Torrado 500 g", "Açúcar Cristal 1 kg", "Queijo Minas Frescal", "Pilha Alcalina AA (par)", "Entrega em domicílio"]);
    await page.getByText("5 itens cadastrados").waitFor();

    await page.getByRole("tab", { name: T.tabServices }).click();
    await waitForListed(["Entrega em domicílio"]);
    await page.getByRole("tab", { name: T.tabAll }).click();

    await page.getByRole("searchbox", { name: T.searchPlaceholder }).fill("queijo");
    await waitForListed(["Queijo Minas Frescal"]);
    await page.getByRole("searchbox", { name: T.searchPlaceholder }).fill("");

    await page.getByRole("button", { name: "Mercearia", exact: true }).click();
    await waitForListed(["Café Torrado 500 g", "Açúcar Cristal 1 kg"]);
    await page.getByRole("button", { name: T.moreFilters }).click();
    // The box follows the address, so it is ticked once the address has changed: a click, not check().
    await page.getByLabel(T.lowStock, { exact: true }).click();
    await waitForListed(["Açúcar Cristal 1 kg"]);
    await page.getByText("1 itens · Mercearia, estoque baixo").waitFor();
    const query = new URL(page.url()).searchParams;
    assert.deepEqual([query.get("category"), query.get("lowStock")], ["Mercearia", "true"]);

    await page.getByRole("button", { name: T.inactive, exact: true }).click();
    await page.getByText(T.empty).waitFor();
    await page.getByText(T.inactiveNote).waitFor();

    await page.getByRole("button", { name: T.moreFilters }).click();
    await page.getByRole("button", { name: T.clearAll }).click();
    await waitForListed(["Café Torrado 500 g", "Açúcar Cristal 1 kg", "Queijo Minas Frescal", "Pilha Alcalina AA (par)", "Entrega em domicílio"]);
    assert.equal(new URL(page.url()).search, "");
  });

  it("a cashier sees the list without the cost column or any cost", async () => {
    await signIn(page, CASHIER);
    await page.goto("/products/");
    await productLink("Café Torrado 500 g").waitFor();
    const headers = await page.getByRole("columnheader").allTextContents();
    // The image and action columns carry names for screen readers, hidden on screen.
    assert.deepEqual(headers, [T.columnImage, T.columnProduct, T.columnType, T.columnSku, T.columnCategory, T.columnPrice, T.columnStock, T.columnStatus, "Ações"]);
    assert.equal(await page.getByText("11,40").count(), 0, "the coffee's cost is on the page");
    assert.equal(await page.getByRole("link", { name: T.importSheet }).count(), 0);
  });
});

describe("categories and custom properties", () => {
  it("a manager creates, renames and deletes a category without the page loading again", async () => {
    await signIn(page, MANAGER);
    await page.goto("/products/categories/");
    await page.getByText(`5${C.registeredSuffix}`).waitFor();
    await markPage();

    await page.getByRole("button", { name: C.newCategory }).click();
    const dialog = page.getByRole("dialog");
    await dialog.getByLabel(C.name, { exact: true }).fill("Padaria");
    await dialog.getByLabel(C.description, { exact: true }).fill("Pães e bolos");
    await dialog.getByRole("button", { name: C.create }).click();
    await page.getByRole("cell", { name: "Padaria", exact: true }).waitFor();
    await page.getByText(`6${C.registeredSuffix}`).waitFor();

    await page.getByRole("button", { name: `${C.edit} Padaria` }).click();
    await dialog.getByLabel(C.name, { exact: true }).fill("Padaria e Confeitaria");
    await dialog.getByRole("button", { name: C.save }).click();
    await page.getByRole("cell", { name: "Padaria e Confeitaria", exact: true }).waitFor();

    await page.getByRole("button", { name: `${C.delete} Padaria e Confeitaria` }).click();
    await page.getByRole("alertdialog").getByRole("button", { name: C.deleteConfirm }).click();
    await page.getByText(`5${C.registeredSuffix}`).waitFor();
    assert.equal(await page.getByRole("cell", { name: "Padaria e Confeitaria", exact: true }).count(), 0);

    await assertNotReloaded();
    assert.equal(listRequests("/categories"), 1, "the list was loaded again");
    assert.deepEqual(e2e.stub.state.catalogue.categories.map((category) => category.name), ["Bebidas", "Mercearia", "Serviços", "Frios", "Utilidades"]);
  });

  it("an admin defines a per-unit property for a category, makes it global and removes it without the page loading again", async () => {
    await signIn(page, ADMIN);
    await page.goto("/products/attributes/");
    await page.getByText(`3${A.registeredSuffix}`).waitFor();
    await markPage();

    await page.getByRole("button", { name: A.newAttribute }).click();
    const dialog = page.getByRole("dialog");
    await dialog.getByLabel(A.name, { exact: true }).fill("IMEI");
    await dialog.getByLabel(A.scope, { exact: true }).selectOption("category");
    await dialog.getByRole("button", { name: A.create }).click();
    // The select's placeholder says the same words; the message is the line under it.
    await dialog.locator("p", { hasText: A.categoryRequired }).waitFor();
    await dialog.getByLabel(A.category, { exact: true }).selectOption("Bebidas");
    await dialog.getByLabel(A.requiredCheckbox).check();
    await dialog.getByLabel(new RegExp(A.captureEntryTitle)).check();
    await dialog.getByRole("button", { name: A.create }).click();
    const row = page.getByRole("row").filter({ has: page.getByRole("cell", { name: "IMEI", exact: true }) });
    await row.getByText(`${A.scopeCategoryPrefix} Bebidas`).waitFor();
    await row.getByText("Por unidade").waitFor();
    await page.getByText(`4${A.registeredSuffix}`).waitFor();

    await page.getByRole("button", { name: `${A.edit} IMEI` }).click();
    await dialog.getByLabel(A.scope, { exact: true }).selectOption("global");
    await dialog.getByRole("button", { name: A.save }).click();
    await row.getByText(A.scopeGlobal, { exact: true }).waitFor();
    const saved = e2e.stub.state.catalogue.attributes.find((attribute) => attribute.name === "IMEI");
    assert.deepEqual(
      { scope: saved?.scope, categoryName: saved?.categoryName, required: saved?.required, capturePoint: saved?.capturePoint },
      { scope: "global", categoryName: null, required: true, capturePoint: "INVENTORY_ENTRY" },
    );

    await page.getByRole("button", { name: `${A.delete} IMEI` }).click();
    await page.getByRole("alertdialog").getByRole("button", { name: A.deleteConfirm }).click();
    await page.getByText(`3${A.registeredSuffix}`).waitFor();
    assert.equal(await row.count(), 0);

    await assertNotReloaded();
    assert.equal(listRequests("/product-attributes"), 1, "the list was loaded again");
  });

  it("a cashier reads the categories without actions and is kept out of the properties", async () => {
    await signIn(page, CASHIER);
    await page.goto("/products/categories/");
    await page.getByRole("cell", { name: "Mercearia", exact: true }).waitFor();
    assert.equal(await page.getByRole("button", { name: C.newCategory }).count(), 0);
    assert.equal(await page.getByRole("button", { name: `${C.edit} Mercearia` }).count(), 0);
    await page.goto("/products/attributes/");
    await page.getByText("As propriedades do catálogo são configuradas pelo gerente").waitFor();
    assert.equal(await page.getByRole("button", { name: A.newAttribute }).count(), 0);
  });
});
