// Money already booked, in Chromium: an instalment settled late with its charges, reversed, and
// titles removed, with the month summary moving each time; a card shortfall settled at face value
// with its fee as a side entry; and the settings' start date moving today's balance. The dialogs
// are mounted alone on the summary page, as the accounts page opens them for one row.

import assert from "node:assert/strict";
import { before, beforeEach, describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { build } from "esbuild";
import type { BrowserContext, Page } from "playwright-core";
import { NO_NFCE, shopDayPlus, shopToday, type StubFinanceTitle, type StubSale } from "../../backend-stub/src/index";
import { REMOVE_TEXTS as RM, REVERSE_TEXTS as RV, SETTLE_TEXTS as ST } from "../features/finance/settlement/texts";
import { SUMMARY_TEXTS as S } from "../features/finance/texts";
import { FINANCE_SETTINGS_TEXTS as FS } from "../features/settings/finance/texts";
import { seedSession, useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let context: BrowserContext;
let page: Page;
let harness: string;

const plain = (text: string | null) => (text ?? "").replace(/\u00a0/g, " ").trim();

// The settlement dated in a closed month is refused on purpose (409), and the browser logs it.
useE2eSuite({ noise: [/status of 409 \(Conflict\)/], use: (test) => ({ e2e, context, page } = test) });

before(async () => {
  const bundled = await build({
    entryPoints: [fileURLToPath(new URL("./finance-settlement-harness.entry.tsx", import.meta.url))],
    bundle: true,
    format: "iife",
    write: false,
    jsx: "automatic",
    logLevel: "silent",
    define: { "process.env": "{}", "process.env.NODE_ENV": '"production"' },
  });
  harness = bundled.outputFiles[0]!.text;
});

// Finance started today with R$ 1.000,00; the titles each test needs are added to the stand-in.
beforeEach(async () => {
  e2e.stub.state.finance.setups.push({ storeId: "store-1", financeStartedAt: shopToday(), openingBalanceCents: 100_000 });
  await seedSession(e2e, context, "admin@loja.test");
});

function receivable(id: string, amountCents: number, dueDate: string, rates: { penalty: number | null; interest: number | null } = { penalty: null, interest: null }): string {
  const title: StubFinanceTitle = {
    id, storeId: "store-1", customerId: null, description: `Conta ${id}`, direction: "receivable", categoryId: "cat-in-services", date: dueDate, partyType: "none",
    supplierId: null, documentType: null, monthlyInterestPercent: rates.interest, latePenaltyPercent: rates.penalty,
    installments: [{ id: `${id}-1`, number: 1, dueDate, amountCents, status: "aberta", paidCents: 0, expectedMethod: null, cancelReason: null }],
  };
  e2e.stub.state.finance.titles.push(title);
  return `${id}-1`;
}

// The summary page, with the dialogs' harness added once it shows today's balance.
async function openSummary(): Promise<void> {
  await page.goto("/financeiro/");
  await page.locator('[aria-label^="Saldo de hoje: "]').waitFor();
  await page.addScriptTag({ content: harness });
  await page.waitForFunction(() => window.__openFinanceDialog !== undefined);
}

const cents = (shown: string) => Math.round(Number(shown.replace(/[^\d,]/g, "").replace(",", ".")) * 100);
const reais = (value: number) => "R$ " + new Intl.NumberFormat("pt-BR", { minimumFractionDigits: 2 }).format(value / 100);

const balance = async () => {
  const label = await page.locator('[aria-label^="Saldo de hoje: "]').getAttribute("aria-label");
  return plain(label).replace("Saldo de hoje: ", "");
};
const total = async (label: string) => plain(await page.getByText(label, { exact: true }).locator("xpath=following-sibling::p[1]").textContent());

async function expectSummary(figures: { balance: string; inMonth?: string; outMonth?: string; toReceive?: string }): Promise<void> {
  await page.reload();
  await page.locator(`[aria-label="Saldo de hoje: ${figures.balance.replace(" ", "\u00a0")}"]`).waitFor();
  await page.addScriptTag({ content: harness });
  await page.waitForFunction(() => window.__openFinanceDialog !== undefined);
  if (figures.inMonth) assert.equal(await total(S.inMonth), figures.inMonth);
  if (figures.outMonth) assert.equal(await total(S.outMonth), figures.outMonth);
  if (figures.toReceive) assert.equal(await total(S.toReceive), figures.toReceive);
}

async function openDialog(kind: "settle" | "reverse" | "remove", installmentId: string, name: string) {
  await page.evaluate(([k, id]) => window.__openFinanceDialog!(k as "settle", id!), [kind, installmentId]);
  const dialog = page.getByRole("dialog", { name });
  await dialog.waitFor();
  return dialog;
}

describe("settling, reversing and removing", () => {
  it("settles one late with charges, reverses it, removes titles; the month summary follows", async () => {
    const late = receivable("tit-late", 10_000, shopDayPlus(-15), { penalty: 2, interest: 1 });
    const untouched = receivable("tit-new", 4_000, shopToday());
    await openSummary();
    const toReceiveBefore = await total(S.toReceive);
    assert.equal(await balance(), "R$ 1.000,00");

    let dialog = await openDialog("settle", late, ST.title("receivable"));
    assert.equal(plain(await dialog.getByTestId("settle-amount").textContent()), "R$ 102,50");
    await dialog.getByText("R$ 100,00 + multa R$ 2,00 + juros R$ 0,50 · 15 dias de atraso").waitFor();
    await dialog.getByRole("button", { name: "Conta corrente" }).click();
    await dialog.getByRole("button", { name: ST.confirm }).click();
    await page.getByText(ST.settled("receivable")).waitFor();
    await expectSummary({ balance: "R$ 1.102,50", inMonth: "R$ 102,50" });

    dialog = await openDialog("reverse", late, RV.title);
    await dialog.getByText(RV.sideEntry).first().waitFor();
    assert.equal(await dialog.getByRole("button", { name: RV.choose, exact: true }).count(), 1);
    await dialog.getByRole("button", { name: RV.choose, exact: true }).click();
    await dialog.getByLabel(RV.reasonLabel).fill("baixa por engano");
    await dialog.getByRole("button", { name: RV.confirm("R$\u00a0100,00") }).click();
    await page.getByText(RV.done).waitFor();
    await expectSummary({ balance: "R$ 1.000,00", inMonth: "R$ 0,00", toReceive: toReceiveBefore });

    dialog = await openDialog("reverse", late, RV.title);
    // The main settlement and its two side entries were reversed together.
    await dialog.getByText(RV.reversedBadge, { exact: true }).first().waitFor();
    assert.equal(await dialog.getByText(RV.reversedBadge, { exact: true }).count(), 3);
    assert.equal(await dialog.getByRole("button", { name: RV.choose, exact: true }).count(), 0);
    await dialog.getByRole("button", { name: RV.close }).last().click();
    await dialog.waitFor({ state: "detached" });

    dialog = await openDialog("remove", untouched, RM.deleteTitle);
    await dialog.getByText(RM.deleteExplain).waitFor();
    await dialog.getByRole("button", { name: RM.deleteTitle }).click();
    await page.getByText(RM.deleted).waitFor();
    assert.equal(e2e.stub.state.finance.titles.some((title) => title.id === "tit-new"), false);

    dialog = await openDialog("remove", late, RM.cancelTitle);
    await dialog.getByLabel(RM.reasonLabel).fill("lançado em dobro");
    await dialog.getByRole("button", { name: RM.cancelTitle }).click();
    await page.getByText(RM.cancelled).waitFor();
    // Both titles leave what is still to receive: R$ 100,00 cancelled and R$ 40,00 deleted.
    await expectSummary({ balance: "R$ 1.000,00", toReceive: reais(cents(toReceiveBefore) - 14_000) });
  });

  it("a card shortfall through Recebi um valor diferente settles at face value with a side entry that offers no Estornar", async () => {
    const card = receivable("tit-card", 10_000, shopToday());
    await openSummary();
    const dialog = await openDialog("settle", card, ST.title("receivable"));
    await dialog.getByRole("button", { name: ST.differentLink }).click();
    // A misplaced comma is no amount: refused in place, nothing booked (it once read 1,20).
    await dialog.getByLabel(ST.actualLabel).fill("1,2,3");
    await dialog.getByRole("button", { name: ST.confirm }).click();
    await dialog.getByRole("alert").filter({ hasText: ST.noActual }).waitFor();
    assert.equal(e2e.stub.state.finance.titles.find((title) => title.id === "tit-card")!.installments[0]!.status, "aberta");
    await dialog.getByLabel(ST.actualLabel).fill("96,51");
    await dialog.getByRole("button", { name: ST.confirm }).click();
    await page.getByText(ST.settled("receivable")).waitFor();
    await expectSummary({ balance: "R$ 1.096,51", inMonth: "R$ 100,00", outMonth: "R$ 3,49" });
    assert.equal(e2e.stub.state.finance.titles.find((title) => title.id === "tit-card")!.installments[0]!.status, "paga");

    const reverse = await openDialog("reverse", card, RV.title);
    const side = reverse.getByRole("listitem").filter({ hasText: RV.sideEntry });
    await side.waitFor();
    assert.match(plain(await side.textContent()), /^R\$ 3,49 em /);
    assert.equal(await side.getByRole("button").count(), 0);
    assert.equal(await reverse.getByRole("button", { name: RV.choose, exact: true }).count(), 1);
  });
});

describe("sales in finance and closed months", () => {
  it("today's counter sales reach the summary and its breakdown; a settlement dated in a closed month says why it is refused", async () => {
    const sale = (id: string, method: string, amount: number): StubSale => ({
      ...NO_NFCE, id, storeId: "store-1", date: new Date().toISOString(), customerId: null, subtotal: amount, discount: 0, total: amount,
      items: [{ id: `${id}-1`, saleId: id, productId: "prod-4", productName: "Pilha Alcalina AA (par)", quantity: 1, unitPrice: amount, itemId: null }],
      payments: [{ method, amount }], paymentMethod: method, status: "autorizada", operator: "Ana Souza", sellerUserId: null, rejectionReason: null,
    });
    e2e.stub.state.sales.push(sale("sale-cash", "dinheiro", 50), sale("sale-card", "credito", 30));
    const open = receivable("tit-closed", 2_000, shopToday());
    await openSummary();
    assert.equal(await balance(), "R$ 1.050,00");
    assert.equal(await total(S.inMonth), "R$ 50,00");
    await page.getByRole("button", { name: S.whereFrom }).click();
    const line = async (label: string) => plain(await page.getByText(label, { exact: true }).locator("xpath=following-sibling::dd[1]").textContent());
    assert.deepEqual(
      [await line(S.salesInMonth), await line(S.cardNotYetLanded), await line(S.fromEarlierMonths), await line(S.otherInflows), await line(S.reallyEntered)],
      ["R$ 80,00", "-R$ 30,00", "R$ 0,00", "R$ 0,00", "R$ 50,00"],
    );

    const closed = e2e.stub.state.finance.closedMonths[0]!.month;
    const dialog = await openDialog("settle", open, ST.title("receivable"));
    await dialog.getByLabel(ST.dateLabel("receivable")).fill(`${closed}-15`);
    await dialog.getByRole("button", { name: ST.confirm }).click();
    await dialog.getByRole("alert").filter({ hasText: "Mês já fechado não aceita data dentro dele." }).waitFor();
  });
});

describe("finance settings", () => {
  it("changing the start date in the settings tab moves Saldo de hoje", async () => {
    const early = receivable("tit-early", 5_000, shopDayPlus(-3));
    const title = e2e.stub.state.finance.titles.find((candidate) => candidate.id === "tit-early")!;
    title.installments[0]!.status = "paga";
    title.installments[0]!.paidCents = 5_000;
    e2e.stub.state.finance.settlements.push({
      id: "stl-early", storeId: "store-1", titleId: title.id, installmentId: early, kind: "payment", amountCents: 5_000, settledAt: shopDayPlus(-3),
      cashAccountId: "acc-caixa", method: null, reversesId: null, reversalReason: null, parentSettlementId: null,
    });
    await page.goto("/financeiro/");
    await page.locator('[aria-label="Saldo de hoje: R$\u00a01.000,00"]').waitFor();

    await page.goto("/settings/?tab=financeiro");
    await page.getByText(FS.startTitle).waitFor();
    await page.getByLabel(FS.newDate).fill(shopDayPlus(-5));
    await page.getByTestId("start-date-preview").filter({ hasText: "É 1 baixa que entra do saldo." }).waitFor();
    const save = page.getByRole("button", { name: FS.saveDate });
    await save.and(page.locator(":enabled")).waitFor();
    await save.click();
    await page.getByText(FS.dateSaved).waitFor();

    await page.goto("/financeiro/");
    await page.locator('[aria-label="Saldo de hoje: R$\u00a01.050,00"]').waitFor();
  });
});
