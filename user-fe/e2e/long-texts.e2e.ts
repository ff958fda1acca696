// Texts stored before they had a bound, one word of 10,000 characters each, in Chromium against
// the stand-in: the accounts list, the finance summary, the product list, the public bank slip and
// the public quote keep them within what shows of the page (wrapped, or cut with an ellipsis and
// whole in the tooltip).

import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import type { BrowserContext, Locator, Page, Route } from "playwright-core";
import { shopDayPlus, shopToday } from "../../backend-stub/test/interface-entry";
import { SUMMARY_TEXTS } from "../features/finance/texts";
import { seedSession, useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let context: BrowserContext;
let page: Page;

useE2eSuite({ use: (test) => ({ e2e, context, page } = test) });

const LONG = (letter: string) => letter.repeat(10_000);

async function fitsWithin(locator: Locator, what: string): Promise<void> {
  const box = await locator.evaluate((element) => ({ scroll: element.scrollWidth, shown: element.clientWidth }));
  assert.ok(box.scroll <= box.shown, `${what} is ${box.scroll} px wide in ${box.shown} px`);
  const widths = await page.evaluate(() => ({ page: document.documentElement.scrollWidth, window: window.innerWidth }));
  assert.ok(widths.page <= widths.window, `the page is ${widths.page} px wide in a window of ${widths.window} px (${what})`);
}

describe("long stored texts", () => {
  beforeEach(() => {
    const storeId = e2e.stub.state.stores[0]!.id;
    e2e.stub.state.finance.setups.push({ storeId, financeStartedAt: shopToday(), openingBalanceCents: 0 });
    e2e.stub.state.finance.titles.push({
      id: "tit-long", storeId, customerId: null, supplierId: null, partyType: "none", description: LONG("D"), direction: "payable",
      categoryId: "cat-out-rent", date: shopToday(), documentType: null, monthlyInterestPercent: null, latePenaltyPercent: null,
      installments: [{ id: "tit-long-1", number: 1, dueDate: shopDayPlus(2), amountCents: 1000, status: "aberta", paidCents: 0, expectedMethod: null, cancelReason: null }],
    });
  });

  it("keep the accounts list and the summary within the window, the whole description in the tooltip", async () => {
    await seedSession(e2e, context, "gerente@loja.test");
    await page.goto("/financeiro/contas/");
    const description = page.getByTitle(LONG("D"), { exact: true }).first();
    await description.waitFor();
    await fitsWithin(page.getByRole("table").first().locator(".."), "the accounts table");

    await page.goto("/financeiro/");
    await page.getByText(SUMMARY_TEXTS.dueSoon).waitFor();
    const dueSoon = page.getByRole("listitem").filter({ has: page.getByTitle(LONG("D"), { exact: true }) });
    await dueSoon.waitFor();
    await fitsWithin(dueSoon.locator(".."), "the list of what falls due");
  });

  it("keep the public bank slip within the window", async () => {
    await page.route(/\/billing\/public\/long-token$/, (route: Route) =>
      route.fulfill({
        status: 200,
        contentType: "application/json",
        headers: { "Access-Control-Allow-Origin": route.request().headers()["origin"] ?? "*" },
        body: JSON.stringify({
          kind: "boleto", customerName: LONG("C"), store: { name: LONG("S"), logoUrl: null }, description: LONG("D"), hasPdf: true,
          items: [{ number: 1, amount: 10, dueDate: shopDayPlus(2), status: "registrado", linhaDigitavel: "1".repeat(47), pixCopiaECola: null }],
        }),
      }),
    );
    await page.goto("/boleto/?t=long-token");
    const description = page.getByText(LONG("D"), { exact: true });
    await description.waitFor();
    await fitsWithin(page.locator("main"), "the bank slip");
  });

  it("keep the product list's columns after the name within the window", async () => {
    const product = e2e.stub.state.products.find((candidate) => candidate.id === "prod-1")!;
    Object.assign(product, { name: LONG("P"), category: LONG("K") });
    await seedSession(e2e, context, "gerente@loja.test");
    await page.goto("/products/");
    await page.getByTitle(LONG("P"), { exact: true }).first().waitFor();
    await fitsWithin(page.getByRole("table").first().locator(".."), "the product list");
    const price = await page.getByRole("columnheader", { name: "Preço", exact: true }).boundingBox();
    assert.ok(price && price.x + price.width <= (await page.evaluate(() => window.innerWidth)), "the price column is off the window");
  });

  it("keep the public quote's header within the window", async () => {
    const store = e2e.stub.state.stores[0]!;
    store.company = { ...store.company, tradeName: LONG("T") } as typeof store.company;
    e2e.stub.state.customers.find((customer) => customer.id === "cust-1")!.name = LONG("C");
    const session = await e2e.stub.control.signIn("admin@loja.test");
    const written = await fetch(`${e2e.stub.url}/quotes?storeId=${encodeURIComponent(store.id)}`, {
      method: "POST",
      headers: { Authorization: `Bearer ${session.token}`, "Content-Type": "application/json" },
      body: JSON.stringify({
        items: [{ productId: "prod-1", description: "Café", quantity: 1, unitPrice: 18.9, kind: "part" }],
        customerId: "cust-1", assetId: null, discount: 0, sellerUserId: session.user.id, validUntil: "2099-12-31", deliveryTime: "", paymentTerms: "", notes: "", extraFields: [],
      }),
    });
    const quote = (await written.json()) as { publicToken: string };
    assert.equal(written.status, 201);
    await page.goto(`/orcamento/?t=${encodeURIComponent(quote.publicToken)}`);
    await page.getByTitle(LONG("T"), { exact: true }).first().waitFor();
    await fitsWithin(page.locator("main"), "the public quote");
  });
});
