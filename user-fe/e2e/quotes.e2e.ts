import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { BrowserContext, Page } from "playwright-core";
import { BOUND_TEXTS } from "../shared/format/bounds";
import { QUOTE_EDITOR_TEXTS as T } from "../features/quotes/editor-texts";
import { useE2eSuite, seedSession, type E2e } from "./harness";

let e2e: E2e;
let context: BrowserContext;
let page: Page;

useE2eSuite({ use: (test) => ({ e2e, context, page } = test) });

const signInAs = (email: string) => seedSession(e2e, context, email);

const storedQuotes = () => e2e.stub.state.quotes.quotes;

// Searches the catalogue in the item field, chooses the hit by its name and adds it.
async function addItem(search: string, name: string, quantity: string, unitPrice?: string): Promise<void> {
  await page.getByPlaceholder(T.itemSearchPlaceholder).fill(search);
  await page.getByRole("option", { name: new RegExp(name) }).click();
  await page.getByLabel(T.quantityLabel, { exact: true }).fill(quantity);
  if (unitPrice !== undefined) await page.getByLabel(T.unitPriceLabel, { exact: true }).fill(unitPrice);
  await page.getByRole("button", { name: T.addItem }).click();
  await page.getByPlaceholder(T.itemSearchPlaceholder).waitFor();
}

describe("quote editor", () => {
  it("writes a quote from the catalogue, saves it, and edits it as a draft", async () => {
    await signInAs("admin@loja.test");
    await page.goto("/quotes/new/");
    await page.getByRole("heading", { name: T.newTitle }).waitFor();
    await addItem("café", "Café Torrado", "2");
    await addItem("entrega", "Entrega em domicílio", "1", "12,50");
    await page.getByLabel(T.lineDetails(2)).fill("  Rua das Palmeiras, 45 ");
    await page.getByPlaceholder(T.customerSearchPlaceholder).fill("joão");
    await page.getByRole("button", { name: /João/ }).click();
    await page.getByLabel(T.deliveryTime).fill("3 dias úteis");
    // A cleared quantity is refused where it was typed and holds the save; it is never the least.
    await page.getByLabel(T.lineQuantity(1)).fill("");
    await page.getByText(BOUND_TEXTS.quantityNotANumber).first().waitFor();
    assert.equal(await page.getByRole("button", { name: T.createLabel }).isDisabled(), true);
    await page.getByLabel(T.lineQuantity(1)).fill("2");
    await page.getByRole("button", { name: T.createLabel }).click();
    await page.waitForURL((url) => url.pathname === "/quotes/view/");

    const [quote] = storedQuotes();
    assert.ok(quote);
    assert.equal(new URL(page.url()).searchParams.get("id"), quote.id);
    assert.deepEqual(
      quote.items.map((item) => [item.productId, item.productName, item.kind, item.quantity, item.unitPrice, item.details]),
      [
        ["prod-1", "Café Torrado 500 g", "part", 2, 18.9, null],
        ["prod-6", "Entrega em domicílio", "service", 1, 12.5, "Rua das Palmeiras, 45"],
      ],
    );
    assert.deepEqual([quote.customerId, quote.deliveryTime, quote.sellerUserId], ["cust-1", "3 dias úteis", "user-admin"]);
    assert.equal(await page.evaluate(() => localStorage.getItem("quote-draft:new")), null);

    await page.goto(`/quotes/edit/?id=${quote.id}`);
    await page.getByRole("heading", { name: T.editTitle(quote.number) }).waitFor();
    await page.getByLabel(T.removeLine(1)).click();
    await page.getByLabel(T.discountLabel).fill("2,50");
    await page.getByRole("button", { name: T.saveChanges }).click();
    await page.waitForURL((url) => url.pathname === "/quotes/view/");
    assert.deepEqual(
      storedQuotes()[0]!.items.map((item) => item.productName),
      ["Entrega em domicílio"],
    );
    assert.equal(storedQuotes()[0]!.discount, 2.5);
  });

  it("holds a cashier to the seller's discount limit and shows a sent quote as not editable", async () => {
    e2e.stub.state.users.find((user) => user.id === "user-cashier")!.maxDiscountPercent = 10;
    await signInAs("caixa@loja.test");
    await page.goto("/quotes/new/");
    await addItem("pilha", "Pilha Alcalina", "5", "20,00");
    await page.getByLabel(T.discountLabel).fill("10,01");
    await page.getByRole("alert").getByText(T.overLimit(10, "Carla Dias")).waitFor();
    assert.equal(await page.getByRole("button", { name: T.createLabel }).isDisabled(), true);
    await page.getByLabel(T.discountLabel).fill("10,00");
    await page.getByRole("button", { name: T.createLabel }).click();
    await page.waitForURL((url) => url.pathname === "/quotes/view/");
    const quote = storedQuotes()[0]!;
    assert.deepEqual([quote.discount, quote.sellerUserId], [10, "user-cashier"]);

    quote.status = "sent";
    await page.goto(`/quotes/edit/?id=${quote.id}`);
    await page.getByRole("heading", { name: T.viewTitle(quote.number) }).waitFor();
    await page.getByText(T.onlyDraftPrefix.trim()).waitFor();
    assert.equal(await page.locator("strong", { hasText: "sent" }).count(), 1);
  });
});
