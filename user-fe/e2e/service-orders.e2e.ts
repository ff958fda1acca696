import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { Page } from "playwright-core";
import { QUOTE_ACTIONS as Q, QUOTE_DETAIL_TEXTS as QT } from "../features/quotes/detail/texts";
import { MARGIN_TEXTS as M, SERVICE_ORDER_ACTIONS as A, SERVICE_ORDER_TEXTS as T } from "../features/service-orders/texts";
import { NETWORK_ERROR_MESSAGE } from "../shared/api/errors";
import { signIn, useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let page: Page;

// The margin report's 403 for a user without view_cost, and a dropped answer, are provoked on purpose.
useE2eSuite({ noise: [/Failed to load resource: the server responded with a status of 403/, /net::ERR_FAILED/], use: (test) => ({ e2e, page } = test) });

const signInAs = (email: string) => signIn(page, email);

const openDialog = () => page.locator('[role="dialog"], [role="alertdialog"]');
const orderOf = (quoteId: string) => e2e.stub.state.serviceOrders.find((order) => order.quoteId === quoteId)!;
const stockOf = (productId: string) => e2e.stub.state.products.find((product) => product.id === productId)!.stock;

// An approved quote of a repair and its part, written and moved through the stand-in's API.
async function approvedQuote(): Promise<{ id: string; number: number }> {
  const session = await e2e.stub.control.signIn("admin@loja.test");
  const call = async (path: string, body?: unknown) => {
    const res = await fetch(`${e2e.stub.url}${path}?storeId=${session.user.storeId}`, {
      method: "POST",
      headers: { Authorization: `Bearer ${session.token}`, "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    assert.ok(res.ok, `${path}: ${res.status}`);
    return (await res.json()) as { id: string; number: number };
  };
  const items = [
    { productId: "prod-6", description: "Entrega em domicílio", quantity: 1, unitPrice: 8, kind: "service" },
    { productId: "prod-4", description: "Pilha Alcalina AA (par)", quantity: 2, unitPrice: 12, kind: "part" },
  ];
  const quote = await call("/quotes", { items, customerId: "cust-1", assetId: null, discount: 0, sellerUserId: session.user.id, validUntil: "2099-12-31", deliveryTime: "", paymentTerms: "", notes: "", extraFields: [] });
  await call(`/quotes/${quote.id}/send`);
  await call(`/quotes/${quote.id}/approve`);
  return quote;
}

async function notice(text: string): Promise<void> {
  await page.getByText(text, { exact: true }).first().waitFor();
}

describe("service orders", () => {
  it("opens an order from an approved quote and runs it through execution, a consumed part, billing and delivery", async () => {
    const quote = await approvedQuote();
    await signInAs("gerente@loja.test");
    const stockBefore = stockOf("prod-4");
    await page.goto(`/quotes/view/?id=${quote.id}`);
    await page.getByRole("button", { name: QT.openServiceOrder, exact: true }).click();
    await page.getByRole("alertdialog").getByRole("button", { name: Q.serviceOrder.confirmLabel, exact: true }).click();
    await page.waitForURL((url) => url.pathname.startsWith("/service-orders/view"));
    const opened = e2e.stub.state.serviceOrders.find((order) => order.quoteId === quote.id)!;
    await page.getByRole("heading", { name: T.titleOf(opened.number) }).waitFor();
    assert.equal(e2e.stub.state.quotes.quotes.find((candidate) => candidate.id === quote.id)?.status, "converted");

    // The list leads to it as well.
    await page.goto("/service-orders/");
    await page.getByRole("link", { name: T.seeDetailOf(opened.number) }).click();
    await page.getByRole("heading", { name: T.titleOf(opened.number) }).waitFor();

    await page.getByRole("button", { name: A.em_execucao.label }).click();
    await notice(A.em_execucao.notice);

    await page.getByRole("button", { name: T.consumeOf("Pilha Alcalina AA (par)") }).click();
    await openDialog().getByRole("button", { name: T.confirmConsume }).click();
    await notice(T.partConsumed);
    assert.equal(stockOf("prod-4"), stockBefore - 2);

    await page.getByRole("button", { name: A.pronta.label }).click();
    await notice(A.pronta.notice);

    await page.getByRole("button", { name: T.bill }).click();
    await openDialog().getByRole("button", { name: "Dinheiro" }).click();
    await openDialog().getByRole("button", { name: T.confirmBill }).click();
    await notice(T.billed);
    await page.getByRole("link", { name: /^Ver venda/ }).waitFor();
    const sale = e2e.stub.state.sales.find((candidate) => candidate.id === orderOf(quote.id).saleId);
    assert.deepEqual([sale?.total, sale?.paymentMethod], [32, "dinheiro"]);
    assert.equal(stockOf("prod-4"), stockBefore - 2, "billing does not take the parts again");
    const billCall = e2e.stub.control.requests().find((request) => request.method === "POST" && request.path === `/service-orders/${orderOf(quote.id).id}/bill`);
    assert.ok(billCall?.headers["idempotency-key"], "billing carries an idempotency key");

    // Billed: the delivery is all that is left, and it asks first.
    assert.equal(await page.getByRole("button", { name: A.cancelada.label }).count(), 0);
    await page.getByRole("button", { name: A.entregue.label }).click();
    await openDialog().getByText(A.entregue.confirm).waitFor();
    await openDialog().getByRole("button", { name: A.entregue.label }).click();
    await notice(A.entregue.notice);
    assert.equal(orderOf(quote.id).status, "entregue");
  });

  it("a lost \"Consumir material\" answer and a retry from the dialog opened again take the part once", async () => {
    const quote = await approvedQuote();
    const session = await e2e.stub.control.signIn("gerente@loja.test");
    const opened = await fetch(`${e2e.stub.url}/service-orders?storeId=${session.user.storeId}`, {
      method: "POST",
      headers: { Authorization: `Bearer ${session.token}`, "Content-Type": "application/json" },
      body: JSON.stringify({ quoteId: quote.id }),
    });
    assert.ok(opened.ok);
    const order = orderOf(quote.id);
    await signInAs("gerente@loja.test");
    const stockBefore = stockOf("prod-4");

    // The server books the first try; its answer never reaches the page.
    let dropped = false;
    await page.route(/\/api\/v1\/service-orders\/[^/?]+\/consume\?/, async (route) => {
      if (dropped || route.request().method() !== "POST") return route.continue();
      dropped = true;
      await route.fetch();
      await route.abort("failed");
    });
    await page.goto(`/service-orders/view/?id=${order.id}`);
    await page.getByRole("heading", { name: T.titleOf(order.number) }).waitFor();
    const consumeMaterial = async () => {
      await page.getByRole("button", { name: T.consumeMaterial, exact: true }).click();
      await openDialog().getByPlaceholder(T.materialPlaceholder).fill("Pilha");
      await openDialog().getByRole("option", { name: /Pilha Alcalina AA \(par\)/ }).click();
      await openDialog().getByRole("button", { name: T.confirmConsume }).click();
    };
    await consumeMaterial();
    await openDialog().getByText(NETWORK_ERROR_MESSAGE).waitFor();
    assert.equal(stockOf("prod-4"), stockBefore - 1, "the server took the part on the first try");
    // The page read the order again: the booked line is on screen.
    const addedLines = page.getByRole("row", { name: /Pilha Alcalina AA \(par\).*fora do orçamento/ });
    await addedLines.first().waitFor();

    await openDialog().getByRole("button", { name: T.back, exact: true }).click();
    await consumeMaterial();
    await notice(T.materialConsumed);
    assert.equal(stockOf("prod-4"), stockBefore - 1, "the retry did not take the part again");
    assert.equal(orderOf(quote.id).items.filter((item) => item.source === "added").length, 1);
    assert.equal(await addedLines.count(), 1);
    const keys = e2e.stub.control
      .requests()
      .filter((request) => request.method === "POST" && request.path === `/service-orders/${order.id}/consume`)
      .map((request) => request.headers["idempotency-key"]);
    assert.equal(keys.length, 2);
    assert.equal(keys[1], keys[0]);
  });

  it("tells a user without view_cost that the margin report shows costs, without figures", async () => {
    await signInAs("caixa@loja.test");
    await page.goto("/service-orders/report/");
    await page.getByText(M.forbidden).waitFor();
    // Each figure's name is left only as the table's column head: the cards are gone.
    for (const label of [M.revenue, M.partsCost, M.laborCost, M.margin]) assert.equal(await page.getByText(label, { exact: true }).count(), 1, label);
  });

  it("shows the margin of the delivered orders to a manager", async () => {
    await signInAs("gerente@loja.test");
    await page.goto("/service-orders/report/");
    await page.getByRole("link", { name: M.orderNumber(3) }).waitFor();
    await page.getByText(M.notBilled, { exact: true }).waitFor();
    await page.getByText(M.unknownCost(1), { exact: true }).waitFor();
    for (const label of [M.revenue, M.margin]) assert.equal(await page.getByText(label, { exact: true }).count(), 2, label);
  });
});
