import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { BrowserContext, Page } from "playwright-core";
import { purchasePayables } from "../../backend-stub/test/interface-entry";
import { PURCHASE_TEXTS as T } from "../features/purchases/texts";
import { seedSession, useE2eSuite, waitUntil, type E2e } from "./harness";

let e2e: E2e;
let context: BrowserContext;
let page: Page;

// The first attempt of the purchase is refused on purpose (a server that gave up), to send it again.
useE2eSuite({ noise: [/Failed to load resource: the server responded with a status of 503/], use: (test) => ({ e2e, context, page } = test) });

const signInAs = (email: string) => seedSession(e2e, context, email);

const waitFor = (condition: () => boolean, what: string) => waitUntil(what, condition);

async function pickProduct(line: number, search: string, name: string): Promise<void> {
  await page.locator(`#purchase-line-${line}-product`).fill(search);
  await page.getByRole("option", { name: new RegExp(name) }).click();
}

const purchasePosts = () => e2e.stub.control.requests().filter((request) => request.method === "POST" && request.path === "/finance/purchases");

describe("purchase", () => {
  it("registers a purchase from a known supplier with its payables split in centavos, sent again with the same key", async () => {
    await signInAs("gerente@loja.test");
    await page.goto("/inventory/purchases/new/");
    await waitFor(() => e2e.stub.control.requests().some((request) => request.path === "/finance/suppliers" && request.status === 200), "suppliers never loaded");
    await page.getByLabel(T.supplier).fill("Distribuidora Central");
    await page.getByLabel(T.documentNumber).fill("4512");

    await pickProduct(1, "Café", "Café Torrado");
    assert.equal(await page.locator("#purchase-line-1-cost").inputValue(), "11,4");
    await page.locator("#purchase-line-1-quantity").fill("1,5");
    await page.locator("#purchase-line-1-cost").fill("20");
    await page.getByRole("button", { name: T.addItem }).click();
    await pickProduct(2, "Pilha", "Pilha Alcalina");
    await page.locator("#purchase-line-2-quantity").fill("7");
    await page.locator("#purchase-line-2-cost").fill("10,00");
    await page.getByLabel(T.dueDate).fill("2027-01-31");
    await page.getByLabel(T.installments).fill("3");
    await page.getByText(/R\$\s100,00/).waitFor();

    e2e.stub.control.failNext("/finance/purchases", 503);
    await page.getByRole("button", { name: T.register }).click();
    await page.getByText(T.registerFailed).waitFor();
    await page.getByRole("button", { name: T.register }).click();
    await page.waitForURL((url) => url.pathname === "/inventory/purchases/");
    await page.getByText(T.registered).waitFor();
    await page.getByText("NF 4512").first().waitFor();

    const keys = purchasePosts().map((request) => request.headers["idempotency-key"]);
    assert.equal(keys.length, 2);
    assert.ok(keys[0] && keys[0] === keys[1], `the retry carried another key: ${keys.join(", ")}`);
    const { purchasing, products } = e2e.stub.state;
    assert.equal(purchasing.purchases.length, 1);
    assert.deepEqual(purchasing.purchases[0]?.supplierId, "sup-1");
    assert.deepEqual(
      purchasePayables(e2e.stub.state, purchasing.purchases[0]!.id).map(({ amount, dueDate }) => [amount, dueDate]),
      [[33.34, "2027-01-31"], [33.33, "2027-02-28"], [33.33, "2027-03-31"]],
    );
    assert.deepEqual([products.find((p) => p.id === "prod-1")?.stock, products.find((p) => p.id === "prod-4")?.stock], [41.5, 32]);
  });
});
