import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { describe, it } from "node:test";
import type { BrowserContext, Page, Route } from "playwright-core";
import type { StubSale } from "../../backend-stub/test/interface-entry";
import { COMMISSION_TEXTS, DASHBOARD_TEXTS, MARGIN_TEXTS, SALES_REPORT_TEXTS } from "../features/reports/texts";
import { seedSession, useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let context: BrowserContext;
let page: Page;

// The finance summary is not served by the stand-in (the balance line hides itself); the lost
// payment answer is aborted on purpose.
const PROVOKED = [/Failed to load resource: the server responded with a status of 404/, /Failed to load resource: net::ERR_FAILED/];

useE2eSuite({ noise: PROVOKED, use: (test) => ({ e2e, context, page } = test) });

const MINUTE = 60_000;

// A Pix sale by Carla (the cashier) at a given moment, with its one line.
function placeSale(id: string, at: number, total: number): void {
  const template = e2e.stub.state.sales.find((sale) => sale.id === "sale-1002")!;
  const sale: StubSale = {
    ...structuredClone(template),
    id,
    date: new Date(at).toISOString(),
    total,
    subtotal: total,
    discount: 0,
    payments: [{ method: "pix", amount: total }],
    paymentMethod: "pix",
    status: "autorizada",
    sellerUserId: "user-cashier",
    operator: "Carla Dias",
    items: [{ ...template.items[0]!, id: id + "-1", saleId: id, quantity: 1, unitPrice: total }],
  };
  e2e.stub.state.sales.push(sale);
}

const requested = (path: string) => e2e.stub.control.requests().filter((request) => request.path === path && request.method === "GET");

describe("dashboard", () => {
  it("shows a manager today's sales against yesterday up to now and the month's margin", async () => {
    const now = Date.now();
    placeSale("today-1", now - MINUTE, 12);
    placeSale("yesterday-1", now - 24 * 60 * MINUTE - 2 * MINUTE, 10);
    placeSale("yesterday-2", now - 24 * 60 * MINUTE - 3 * MINUTE, 10);
    await seedSession(e2e, context, "gerente@loja.test");
    await page.goto("/dashboard/");
    await page.getByText("-50% " + DASHBOARD_TEXTS.vsYesterdayPartial).first().waitFor();
    await page.getByText(DASHBOARD_TEXTS.monthMargin).waitFor();
    await page.getByRole("link", { name: "#today-1" }).waitFor();
    const margin = requested("/reports/margin").map((request) => request.query.compare);
    assert.ok(margin.length > 0 && margin.every((compare) => compare === "true"));
  });

  it("shows a cashier three cards and asks for no cost, balance or registers", async () => {
    placeSale("today-1", Date.now() - MINUTE, 12);
    await seedSession(e2e, context, "caixa@loja.test");
    await page.goto("/dashboard/");
    await page.getByRole("link", { name: "#today-1" }).waitFor();
    await page.getByText(DASHBOARD_TEXTS.salesToday).waitFor();
    assert.equal(await page.getByText(DASHBOARD_TEXTS.monthMargin).count(), 0);
    for (const path of ["/reports/margin", "/finance/summary", "/devices"]) assert.equal(requested(path).length, 0, path);
  });
});

describe("reports", () => {
  it("keeps the sales history of the latest period when an older answer arrives late", async () => {
    let releaseOlder: () => void = () => undefined;
    const olderHeld = new Promise<void>((resolve) => (releaseOlder = resolve));
    await page.route(/\/sales\?/, async (route: Route) => {
      const url = new URL(route.request().url());
      if (url.searchParams.get("from") === "2025-06-02" && !url.searchParams.has("to")) await olderHeld;
      await route.continue();
    });
    await seedSession(e2e, context, "gerente@loja.test");
    await page.goto("/reports/sales/");
    await page.getByText(" 6 vendas".trim()).waitFor();
    const olderSent = page.waitForRequest((request) => {
      const url = new URL(request.url());
      return url.pathname.endsWith("/sales") && url.searchParams.get("from") === "2025-06-02" && !url.searchParams.has("to");
    });
    await page.getByLabel(SALES_REPORT_TEXTS.fromLabel, { exact: true }).fill("2025-06-02");
    await olderSent;
    await page.getByLabel(SALES_REPORT_TEXTS.toLabel, { exact: true }).fill("2025-06-02");
    await page.getByText("2 vendas").waitFor();
    const lateAnswer = page.waitForResponse((response) => {
      const url = new URL(response.url());
      return url.pathname.endsWith("/sales") && url.searchParams.get("from") === "2025-06-02" && !url.searchParams.has("to");
    });
    releaseOlder();
    await lateAnswer;
    // Two frames after the late answer: had the page taken it, it would show by now.
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    assert.equal(await page.getByRole("link", { name: "Abrir venda" }).count(), 2);
    assert.equal(await page.getByText("2 vendas").count(), 1);
  });

  it("saves the margin CSV of the period", async () => {
    // The margin takes the cost recorded with each line when it was sold; a recorded line never
    // changes, so the sales are recorded again with that cost.
    e2e.stub.state.sales = e2e.stub.state.sales.map((sale) => ({ ...sale, items: sale.items.map((item) => (item.productId === "prod-1" ? { ...item, unitCost: 10.5 } : item)) }));
    await seedSession(e2e, context, "gerente@loja.test");
    await page.goto("/reports/margem/?from=2025-06-01&to=2025-06-30");
    await page.getByText(MARGIN_TEXTS.tableTitle("Produto")).waitFor();
    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: MARGIN_TEXTS.exportCsv.trim() }).click();
    const saved = await download;
    assert.equal(saved.suggestedFilename(), "margem-2025-06-01-a-2025-06-30.csv");
    const text = await readFile((await saved.path())!, "utf8");
    assert.ok(text.startsWith("\ufeffProduto;Quantidade;Receita líquida;Custo;Margem;Margem %;Taxa de cartão;Margem após taxa;Margem após taxa %\r\n"));
    assert.match(text, /\r\n"Café Torrado 500 g";4;75,60;42,00;33,60;44,44;0,00;33,60;44,44\r\n/);
  });

  it("pays part of a commission whose answer was lost, once, and shows the balance after a reload", async () => {
    e2e.stub.state.users.find((user) => user.id === "user-cashier")!.commissionPercent = 10;
    // Carla's only sale: R$ 1.200,00 in Pix today, R$ 120,00 owed.
    e2e.stub.state.sales = e2e.stub.state.sales.filter((sale) => sale.sellerUserId !== "user-cashier");
    placeSale("today-1", Date.now() - MINUTE, 1200);
    e2e.stub.state.finance.setups.push({ storeId: e2e.stub.state.stores[0]!.id, financeStartedAt: "2025-01-01", openingBalanceCents: 0 });
    let dropped = false;
    await page.route(/\/commissions\/payments/, async (route: Route) => {
      if (dropped) return route.continue();
      dropped = true;
      // The server books it; the answer never reaches the page.
      await route.fetch();
      await route.abort("failed");
    });
    await seedSession(e2e, context, "gerente@loja.test");
    await page.goto("/reports/comissoes/");
    await page.getByRole("button", { name: COMMISSION_TEXTS.payLabel("Carla Dias") }).click();
    const amount = page.getByLabel(COMMISSION_TEXTS.amountLabel, { exact: true });
    await amount.fill("50,00");
    await page.getByRole("button", { name: COMMISSION_TEXTS.confirm }).click();
    await page.getByRole("dialog").getByRole("alert").waitFor();
    await page.getByRole("button", { name: COMMISSION_TEXTS.confirm }).click();
    await page.getByText(COMMISSION_TEXTS.paidNotice("Carla Dias", "R$\u00a050,00")).waitFor();
    const commissionCategory = e2e.stub.state.finance.categories.find((category) => category.name === "Comissões de vendedores")!;
    const booked = e2e.stub.state.finance.titles.filter((title) => title.categoryId === commissionCategory.id);
    assert.deepEqual(booked.map((title) => title.installments.map((installment) => [installment.status, installment.amountCents])), [[["paga", 5000]]]);
    await page.reload();
    const row = page.getByRole("row").filter({ hasText: "Carla Dias" });
    await row.getByText("R$\u00a070,00").waitFor();
  });
});
