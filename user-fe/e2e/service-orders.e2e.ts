import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { BrowserContext, Page } from "playwright-core";
import { MARGIN_TEXTS as M, SERVICE_ORDER_ACTIONS as A, SERVICE_ORDER_TEXTS as T } from "../features/service-orders/texts";
import { useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let context: BrowserContext;
let page: Page;

// The margin report's 403 for a user without view_cost is provoked on purpose.
useE2eSuite({ noise: [/Failed to load resource: the server responded with a status of 403/], use: (test) => ({ e2e, context, page } = test) });

async function signInAs(email: string): Promise<void> {
  const session = await e2e.stub.control.signIn(email);
  await context.addInitScript((s) => {
    if (localStorage.getItem("erp_token")) return;
    localStorage.setItem("erp_token", s.token);
    localStorage.setItem("erp_user", JSON.stringify(s.user));
    localStorage.setItem("erp_refresh_token", s.refreshToken);
  }, session);
}

const openDialog = () => page.locator('[role="dialog"], [role="alertdialog"]');
const seededOrder = () => e2e.stub.state.serviceOrders.find((order) => order.id === "os-1")!;
const stockOf = (productId: string) => e2e.stub.state.products.find((product) => product.id === productId)!.stock;

async function notice(text: string): Promise<void> {
  await page.getByText(text, { exact: true }).first().waitFor();
}

describe("service orders", () => {
  it("runs an order from the list through execution, a consumed part, billing and delivery", async () => {
    await signInAs("gerente@loja.test");
    const stockBefore = stockOf("prod-4");
    await page.goto("/service-orders/");
    await page.getByRole("link", { name: T.seeDetailOf(1) }).click();
    await page.getByRole("heading", { name: T.titleOf(1) }).waitFor();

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
    const sale = e2e.stub.state.sales.find((candidate) => candidate.id === seededOrder().saleId);
    assert.deepEqual([sale?.total, sale?.paymentMethod], [32, "dinheiro"]);
    assert.equal(stockOf("prod-4"), stockBefore - 2, "billing does not take the parts again");
    const billCall = e2e.stub.control.requests().find((request) => request.method === "POST" && request.path === "/service-orders/os-1/bill");
    assert.ok(billCall?.headers["idempotency-key"], "billing carries an idempotency key");

    // Billed: the delivery is all that is left, and it asks first.
    assert.equal(await page.getByRole("button", { name: A.cancelada.label }).count(), 0);
    await page.getByRole("button", { name: A.entregue.label }).click();
    await openDialog().getByText(A.entregue.confirm).waitFor();
    await openDialog().getByRole("button", { name: A.entregue.label }).click();
    await notice(A.entregue.notice);
    assert.equal(seededOrder().status, "entregue");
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
