import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { BrowserContext, Page } from "playwright-core";
import { shopDayPlus } from "../../backend-stub/src/index";
import { TITLE_BOLETOS_TEXTS, PLANNER_TEXTS } from "../features/billing/texts";
import { ENTRY_NOTICES, ENTRY_TEXTS as T, RECURRENCE_FIELD_TEXTS as R } from "../features/finance/entry-texts";
import { EDIT_RECURRENCE_TEXTS as EDIT, RECURRENCE_TEXTS as REC } from "../features/finance/recurrence-texts";
import { NOT_STARTED_TEXTS as NS, SETUP_TEXTS, SUMMARY_TEXTS as S } from "../features/finance/texts";
import { seedSession, useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let context: BrowserContext;
let page: Page;

useE2eSuite({ use: (test) => ({ e2e, context, page } = test) });

const entryDialog = () => page.getByRole("dialog");

async function chooseCategory(name: string): Promise<void> {
  await entryDialog().getByRole("combobox", { name: "Categoria" }).click();
  await entryDialog().getByRole("option", { name }).click();
}

async function startFinance(): Promise<void> {
  await seedSession(e2e, context, "gerente@loja.test");
  await page.goto("/financeiro/");
  await page.getByLabel(SETUP_TEXTS.balanceField).fill("100");
  await page.getByRole("button", { name: SETUP_TEXTS.start }).click();
  await page.getByLabel(/^Saldo de hoje: R\$\s100,00$/).waitFor();
}

const totalCard = (label: string) => page.getByText(label, { exact: true }).locator("..");

describe("finance entries", () => {
  it("before the finance is started, its other pages point to the first step, which starts it", async () => {
    await seedSession(e2e, context, "gerente@loja.test");
    for (const path of ["/financeiro/contas/", "/financeiro/recorrentes/", "/financeiro/fechamento/", "/financeiro/dre/"]) {
      await page.goto(path);
      await page.getByRole("heading", { name: NS.title }).waitFor();
      const alerts = await page.evaluate(() => [...document.querySelectorAll('[role="alert"]')].map((alert) => alert.textContent?.trim() ?? "").filter((text) => text !== ""));
      assert.deepEqual(alerts, [], path);
    }
    const refused = e2e.stub.control.requests().filter((request) => request.status !== null && request.status >= 400);
    assert.deepEqual(refused.map((request) => `${request.method} ${request.path} ${request.status}`), []);
    await page.getByRole("link", { name: NS.start }).click();
    await page.getByLabel(SETUP_TEXTS.balanceField).fill("100");
    await page.getByRole("button", { name: SETUP_TEXTS.start }).click();
    await page.getByLabel(/^Saldo de hoje: R\$\s100,00$/).waitFor();
    await page.goto("/financeiro/dre/");
    await page.getByRole("heading", { name: "DRE" }).waitFor();
    assert.equal(await page.getByRole("heading", { name: NS.title }).count(), 0);
  });

  it("records a receipt paid now and a payable in 3 instalments, and the month moves", async () => {
    await startFinance();
    await page.getByRole("button", { name: T.title("in") }).click();
    await entryDialog().getByLabel(T.amount).fill("50,25");
    await chooseCategory("Serviços");
    await entryDialog().getByRole("button", { name: T.save, exact: true }).click();
    await page.getByLabel(/^Saldo de hoje: R\$\s150,25$/).waitFor();
    await totalCard(S.inMonth).getByText(/R\$\s50,25/).waitFor();

    await page.getByRole("button", { name: T.title("out") }).click();
    await entryDialog().getByLabel(T.amount).fill("100");
    await entryDialog().getByLabel(T.description).fill("Estoque de papel");
    await chooseCategory("Fornecedores");
    await entryDialog().getByRole("radio", { name: T.modePlan }).click();
    await entryDialog().getByLabel(PLANNER_TEXTS.count).fill("3");
    await entryDialog().getByRole("button", { name: T.save, exact: true }).click();
    await page.getByText("Lançado em 3 parcelas").waitFor();
    // The first instalment is due today: the due-soon list shows what is still owed on it.
    await page.getByRole("listitem").filter({ hasText: "Estoque de papel" }).getByText(/−33,34/).waitFor();

    const plan = e2e.stub.state.finance.titles.find((title) => title.description === "Estoque de papel");
    assert.deepEqual(plan?.installments.map((installment) => installment.amountCents), [3334, 3333, 3333]);
    await page.getByLabel(/^Saldo de hoje: R\$\s150,25$/).waitFor();
  });

  it("Recebi → Boleto → Salvar e revisar boletos opens the title's boleto dialog", async () => {
    // Boleto is offered once the store may issue: its Sicoob agreement needs the company's A1.
    e2e.stub.state.stores.find((store) => store.id === "store-1")!.company!.certificateStatus = "valid";
    await startFinance();
    await page.getByRole("button", { name: T.title("in") }).click();
    await entryDialog().getByLabel(T.amount).fill("80");
    await chooseCategory("Serviços");
    await entryDialog().getByLabel("Cliente").fill("João");
    await entryDialog().getByRole("button", { name: /João da Silva/ }).click();
    await entryDialog().getByRole("radio", { name: /Boleto/ }).click();
    await entryDialog().getByLabel(T.dueDate("in")).fill(shopDayPlus(10));
    await entryDialog().getByText(/Cadastro do cliente completo/).waitFor();
    await entryDialog().getByRole("button", { name: T.saveAndReview }).click();
    await page.getByRole("dialog", { name: TITLE_BOLETOS_TEXTS.title }).waitFor();
    const title = e2e.stub.state.finance.titles.at(-1)!;
    assert.deepEqual([title.customerId, title.installments[0]?.dueDate, title.installments[0]?.amountCents], ["cust-1", shopDayPlus(10), 8000]);
  });

  it("on a 1366×768 screen the entry dialog's choices stay clear of its footer, and the notice of its save clear of the boleto dialog's actions", async () => {
    await page.setViewportSize({ width: 1366, height: 768 });
    e2e.stub.state.stores.find((store) => store.id === "store-1")!.company!.certificateStatus = "valid";
    await startFinance();
    await page.getByRole("button", { name: T.title("in") }).click();
    await entryDialog().getByRole("radio", { name: T.paid("in"), exact: true }).click();
    // Each choice scrolled into view as focus or Tab scrolls it: the nearest edge of the panel.
    const covered = await entryDialog().getByRole("radiogroup", { name: T.method }).evaluate((group) => {
      const footer = group.closest('[role="dialog"]')!.querySelector(":scope > [data-dialog-footer]")!;
      return [...group.querySelectorAll('[role="radio"]')].flatMap((choice) => {
        choice.scrollIntoView({ block: "nearest" });
        return choice.getBoundingClientRect().bottom > footer.getBoundingClientRect().top + 1 ? [choice.textContent] : [];
      });
    });
    assert.deepEqual(covered, [], "choices under the footer");

    await entryDialog().getByLabel(T.amount).fill("80");
    await chooseCategory("Serviços");
    await entryDialog().getByLabel("Cliente").fill("João");
    await entryDialog().getByRole("button", { name: /João da Silva/ }).click();
    await entryDialog().getByRole("radio", { name: T.modePlan }).click();
    await entryDialog().getByLabel(PLANNER_TEXTS.count).fill("2");
    await entryDialog().getByRole("radio", { name: /Boleto/ }).click();
    await entryDialog().getByText(/Cadastro do cliente completo/).waitFor();
    await entryDialog().getByRole("button", { name: T.saveAndReview }).click();
    const notice = page.getByRole("status").getByText(ENTRY_NOTICES.plan(2));
    await notice.waitFor();
    const register = page.getByRole("dialog", { name: TITLE_BOLETOS_TEXTS.title }).getByRole("button", { name: TITLE_BOLETOS_TEXTS.register(2) });
    await register.waitFor();
    const [noticeBox, registerBox] = [await notice.boundingBox(), await register.boundingBox()];
    assert.ok(noticeBox && registerBox, "both are on screen");
    const apart =
      noticeBox.x + noticeBox.width <= registerBox.x || registerBox.x + registerBox.width <= noticeBox.x ||
      noticeBox.y + noticeBox.height <= registerBox.y || registerBox.y + registerBox.height <= noticeBox.y;
    assert.ok(apart, `the notice ${JSON.stringify(noticeBox)} covers the button ${JSON.stringify(registerBox)}`);
  });

  it("a monthly rent on the recurring page: listed with its day, edited, paused and ended", async () => {
    await startFinance();
    await page.goto("/financeiro/recorrentes/");
    await page.getByText(REC.empty).first().waitFor();
    await page.getByRole("button", { name: REC.newPayable }).click();
    await entryDialog().getByLabel(T.amount).fill("1.500,00");
    await entryDialog().getByLabel(T.description).fill("Aluguel da loja");
    await chooseCategory("Aluguel");
    const firstDue = shopDayPlus(20);
    await entryDialog().getByLabel(R.firstDue).fill(firstDue);
    await entryDialog().getByRole("button", { name: T.save, exact: true }).click();
    const day = Number(firstDue.slice(8));
    const row = page.getByRole("row").filter({ hasText: "Aluguel da loja" });
    await row.getByText(`Mensal · dia ${day}`).waitFor();

    await row.getByRole("button", { name: REC.edit }).click();
    await page.getByLabel(EDIT.amount).fill("1.600,00");
    await page.getByRole("button", { name: EDIT.save }).click();
    await row.getByText(/1\.600,00/).waitFor();

    await row.getByRole("button", { name: REC.pause }).click();
    await row.getByText("Pausada").waitFor();
    await row.getByRole("button", { name: REC.end }).click();
    await page.getByRole("alertdialog").getByRole("button", { name: REC.end }).click();
    await row.getByText("Encerrada").waitFor();
    assert.equal(await row.getByRole("button").count(), 0);
    assert.equal(e2e.stub.state.finance.recurrences[0]?.status, "ended");
  });
});
