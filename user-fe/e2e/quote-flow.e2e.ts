import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { Page } from "playwright-core";
import { QUOTE_ACTIONS, QUOTE_DETAIL_TEXTS as T } from "../features/quotes/detail/texts";
import { QUOTE_LIST_TEXTS as L } from "../features/quotes/list/texts";
import { PUBLIC_QUOTE_TEXTS as P } from "../features/quotes/public/texts";
import { signIn, useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let page: Page;

// The not-found case asks for a token the stand-in does not know: the browser reports the 404.
useE2eSuite({ noise: [/Failed to load resource: the server responded with a status of 404/], use: (test) => ({ e2e, page } = test) });

type Json = Record<string, any>;

// A quote written through the stand-in's API, as the editor would send it.
async function createQuote(items: Json[], actions: string[] = [], overrides: Json = {}): Promise<Json> {
  const session = await e2e.stub.control.signIn("admin@loja.test");
  const call = async (method: string, path: string, body?: unknown) => {
    const res = await fetch(`${e2e.stub.url}${path}?storeId=${encodeURIComponent(session.user.storeId ?? "")}`, {
      method,
      headers: { Authorization: `Bearer ${session.token}`, "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = (await res.json()) as Json;
    assert.ok(res.ok, JSON.stringify(answer));
    return answer;
  };
  let quote = await call("POST", "/quotes", {
    items,
    customerId: "cust-1",
    assetId: null,
    discount: 0,
    sellerUserId: session.user.id,
    validUntil: "2099-12-31",
    deliveryTime: "3 dias úteis",
    paymentTerms: "",
    notes: "",
    extraFields: [],
    ...overrides,
  });
  for (const action of actions) quote = await call("POST", `/quotes/${quote.id}/${action}`);
  return quote;
}

const confirmIn = (label: string) => page.getByRole("alertdialog").getByRole("button", { name: label, exact: true });

describe("quote flow", () => {
  it("a quote is sent, approved and converted into a sale with a purchase of what is missing", async () => {
    // 5 bags of sugar with 3 in stock: 2 are bought for the sale, at the last known cost.
    const sugar = e2e.stub.state.products.find((product) => product.id === "prod-2")!;
    sugar.cost = 3.456;
    const quote = await createQuote([{ productId: "prod-2", description: "Açúcar Cristal 1 kg", quantity: 5, unitPrice: 5.49, kind: "part" }]);

    await signIn(page, "admin@loja.test");
    await page.goto("/quotes/");
    await page.getByRole("link", { name: L.detail }).first().click();
    await page.getByRole("heading", { name: T.title(quote.number) }).waitFor();

    await page.getByRole("button", { name: T.send, exact: true }).click();
    await confirmIn(QUOTE_ACTIONS.send.confirmLabel).click();
    await page.getByRole("button", { name: T.approve, exact: true }).click();
    await confirmIn(QUOTE_ACTIONS.approve.confirmLabel).click();

    await page.getByRole("button", { name: T.convertToSale, exact: true }).click();
    const cost = page.getByLabel("Custo por unidade de Açúcar Cristal 1 kg");
    await cost.waitFor();
    assert.equal(await cost.inputValue(), "3,456");
    await page.getByLabel(T.supplier).fill("Atacadão Centro");
    await page.getByRole("button", { name: "Dinheiro", exact: true }).click();
    await confirmIn(QUOTE_ACTIONS.convert.confirmLabel).click();
    await page.waitForURL((url) => url.pathname.startsWith("/reports/sales/view"));

    const stored = e2e.stub.state.quotes.quotes.find((candidate) => candidate.id === quote.id)!;
    assert.equal(stored.status, "converted");
    assert.ok(stored.convertedSaleId);
    assert.equal(new URL(page.url()).searchParams.get("id"), stored.convertedSaleId);
    const purchases = e2e.stub.state.quotes.stockPurchases.filter((purchase) => purchase.quoteId === quote.id);
    assert.deepEqual(
      purchases.map(({ productId, quantity, unitCost, supplier }) => ({ productId, quantity, unitCost, supplier })),
      [{ productId: "prod-2", quantity: 2, unitCost: 3.456, supplier: "Atacadão Centro" }],
    );
    const sale = e2e.stub.state.sales.find((candidate) => candidate.id === stored.convertedSaleId)!;
    assert.deepEqual(sale.payments.map((payment: Json) => payment.method), ["dinheiro"]);
  });

  it("the customer's page opens by its token without signing in, and a wrong token finds nothing", async () => {
    const quote = await createQuote([{ productId: "prod-1", description: "Café Torrado 500 g", quantity: 2, unitPrice: 18.9, kind: "part" }], ["send"]);

    await page.goto(`/orcamento/?t=${encodeURIComponent(quote.publicToken)}`);
    await page.getByRole("heading", { name: `Nº ${quote.number}` }).waitFor();
    await page.getByText(P.validUntil("31/12/2099")).waitFor();
    await page.getByRole("button", { name: P.print }).waitFor();
    assert.ok((await page.locator("main").textContent())?.includes(quote.customer.name));

    // Printed, the A4 document is the whole sheet, on white paper.
    await page.evaluate(() => (window.print = () => undefined));
    await page.getByRole("button", { name: P.print }).click();
    await page.locator("#print-root [data-quote-document]").waitFor({ state: "attached" });
    await page.emulateMedia({ media: "print" });
    await page.locator("#print-root [data-quote-document]").waitFor({ state: "visible" });
    assert.equal(await page.locator("body").evaluate((body) => getComputedStyle(body).backgroundColor), "rgb(255, 255, 255)");
    await page.emulateMedia({ media: "screen" });

    await page.goto("/orcamento/?t=nao-existe");
    await page.getByRole("heading", { name: P.notFoundTitle }).waitFor();
  });

  it("the customer's page sums rounded lines and wraps a long unbroken note on a phone", async () => {
    const eighth = { productId: "prod-1", description: "Café Torrado 500 g", quantity: 0.125, unitPrice: 42.9, kind: "part" };
    const quote = await createQuote([eighth, eighth], ["send"], { notes: "https://loja.test/" + "a".repeat(400) });

    await page.setViewportSize({ width: 390, height: 800 });
    await page.goto(`/orcamento/?t=${encodeURIComponent(quote.publicToken)}`);
    const parts = page.getByRole("region", { name: P.parts });
    await parts.waitFor();
    // 0,125 × 42,90 is 5,3625: each line shows 5,36 and the subtotal their sum, as the total does.
    assert.equal((await parts.textContent())?.replace(/\u00a0/g, " ").includes("R$ 10,72"), true);
    assert.equal((await parts.textContent())?.replace(/\u00a0/g, " ").includes("R$ 10,73"), false);
    const widths = await page.evaluate(() => ({ scroll: document.documentElement.scrollWidth, client: document.documentElement.clientWidth }));
    assert.ok(widths.scroll <= widths.client, JSON.stringify(widths));
  });
});
