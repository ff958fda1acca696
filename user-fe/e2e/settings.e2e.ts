import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { Page } from "playwright-core";
import { FINANCE_SETTINGS_TEXTS as FINANCE_TEXTS } from "../features/settings/finance/texts";
import { SETTINGS_TEXTS as T } from "../features/settings/texts";
import { openPage, signIn, useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let page: Page;

// A cashier's save refused on purpose; the browser reports it as a failed resource.
const PROVOKED_REFUSALS = [/Failed to load resource: the server responded with a status of 403/];

useE2eSuite({ noise: PROVOKED_REFUSALS, use: (test) => ({ e2e, page } = test) });

const MANAGER = "gerente@loja.test";
const CASHIER = "caixa@loja.test";

describe("settings", () => {
  it("a manager edits the company; a cashier's save is refused and the page says why", async () => {
    await signIn(page, MANAGER);
    await page.goto("/settings/");
    await page.getByLabel("Nome Fantasia", { exact: true }).fill("Loja Demo Centro");
    await page.getByLabel("Telefone", { exact: true }).fill("11987654321");
    await page.getByLabel("Nome curto (título da aba)", { exact: true }).fill("Demo Centro");
    await page.getByRole("button", { name: T.companySubmit }).click();
    await page.getByText(T.companySaved).waitFor();
    const company = e2e.stub.state.stores[0]!.company!;
    assert.deepEqual([company.tradeName, company.phone, company.shortName, company.cnpj], ["Loja Demo Centro", "11987654321", "Demo Centro", "11222333000181"]);

    const cashier = await openPage(e2e, PROVOKED_REFUSALS);
    try {
      await signIn(cashier.page, CASHIER);
      await cashier.page.goto("/settings/");
      await cashier.page.getByLabel("Nome Fantasia", { exact: true }).fill("Loja do Caixa");
      await cashier.page.getByRole("button", { name: T.companySubmit }).click();
      await cashier.page.getByRole("alert").filter({ hasText: "Seu perfil não tem acesso a esta função." }).waitFor();
      assert.equal(e2e.stub.state.stores[0]!.company!.tradeName, "Loja Demo Centro");
      assert.deepEqual(cashier.problems, []);
    } finally {
      await cashier.context.close();
    }
  });

  it("a manager makes a user a seller with a discount limit; a third decimal is refused, never rounded", async () => {
    await signIn(page, MANAGER);
    await page.goto("/settings/?tab=usuarios");
    await page.getByRole("button", { name: T.configureSeller("Carla Dias") }).click();
    const dialog = page.getByRole("dialog");
    const stored = () => {
      const user = e2e.stub.state.users.find((candidate) => candidate.email === CASHIER)!;
      return [user.isSeller, user.commissionPercent, user.maxDiscountPercent];
    };
    const before = stored();
    await dialog.getByLabel(T.commission, { exact: true }).fill("2,5");
    const limit = dialog.getByLabel(T.maxDiscount, { exact: true });
    await limit.fill("10,005");
    await dialog.getByRole("button", { name: T.save, exact: true }).click();
    await dialog.getByRole("alert").filter({ hasText: T.discountInvalid }).first().waitFor();
    assert.equal(await limit.inputValue(), "10,005");
    assert.deepEqual(stored(), before);
    await limit.fill("10,01");
    await dialog.getByRole("button", { name: T.save, exact: true }).click();
    await page.getByText("2,5% de comissão · desconto até 10,01%").waitFor();
    const user = e2e.stub.state.users.find((candidate) => candidate.email === CASHIER)!;
    assert.deepEqual([user.isSeller, user.commissionPercent, user.maxDiscountPercent], [true, 2.5, 10.01]);
  });

  it("a supplier's name stops at its bound, says so, and a long one keeps the page within the window", async () => {
    await signIn(page, MANAGER);
    await page.goto("/settings/?tab=financeiro");
    const name = page.getByLabel(FINANCE_TEXTS.supplierName, { exact: true });
    // One word of 500 characters, pasted: the field keeps 120 and says it is the most it takes.
    await name.fill("Fornecedor" + "x".repeat(490));
    await page.getByText("120/120 caracteres: é o máximo.").waitFor();
    await page.getByRole("button", { name: FINANCE_TEXTS.add, exact: true }).click();
    const suppliers = page.getByRole("list", { name: FINANCE_TEXTS.suppliersTitle });
    await suppliers.getByText("Fornecedor" + "x".repeat(110)).waitFor();
    assert.equal(e2e.stub.state.purchasing.suppliers.at(-1)!.name.length, 120);
    // A name stored before the bound, one word of 10,000 characters, wraps within the card.
    e2e.stub.state.purchasing.suppliers.push({ id: "sup-long", storeId: e2e.stub.state.stores[0]!.id, name: "Z".repeat(10_000), document: null, active: true });
    await page.reload();
    await suppliers.getByText("Distribuidora Central").waitFor();
    // Neither the list nor the page is wider than what shows of it.
    const list = await suppliers.evaluate((element) => ({ scroll: element.scrollWidth, shown: element.clientWidth }));
    assert.ok(list.scroll <= list.shown, `the list is ${list.scroll} px wide in ${list.shown} px`);
    const widths = await page.evaluate(() => ({ page: document.documentElement.scrollWidth, window: window.innerWidth }));
    assert.ok(widths.page <= widths.window, `the page is ${widths.page} px wide in a window of ${widths.window} px`);
  });

  it("a manager turns a cashier permission off and the cashier loses what it opened", async () => {
    const cashRegisterLink = (target: Page) => target.getByRole("navigation", { name: "Menu principal" }).getByRole("link", { name: "Caixa", exact: true });
    const cashier = await openPage(e2e);
    try {
      await signIn(cashier.page, CASHIER);
      await cashRegisterLink(cashier.page).waitFor();

      await signIn(page, MANAGER);
      await page.goto("/settings/?tab=usuarios");
      const permission = page.getByRole("switch", { name: "Ver o caixa" });
      assert.equal(await permission.getAttribute("aria-checked"), "true");
      await permission.click();
      await page.getByText(T.permissionOff).waitFor();
      assert.equal(await permission.getAttribute("aria-checked"), "false");

      // The cashier's next session reads the store's switches anew.
      await cashier.context.clearCookies();
      await cashier.page.evaluate(() => localStorage.clear());
      await signIn(cashier.page, CASHIER);
      await cashier.page.getByRole("navigation", { name: "Menu principal" }).getByRole("link", { name: "Clientes" }).waitFor();
      assert.equal(await cashRegisterLink(cashier.page).count(), 0);
      assert.deepEqual(cashier.problems, []);
    } finally {
      await cashier.context.close();
    }
  });
});
