// The accountant's month in Chromium: last month (closed in the stand-in's seeds) read on the
// closing page and printed on A4 through the print dialog, its income statement saved as CSV, and
// the accountant's package sent by link and downloaded from the public page without signing in.

import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { beforeEach, describe, it } from "node:test";
import type { BrowserContext, Page } from "playwright-core";
import { zipNames, type StubFinanceTitle } from "../../backend-stub/src/index";
import { ACCOUNTANT_TEXTS as A, PUBLIC_PACKAGE_TEXTS as P } from "../features/accountant/texts";
import { CLOSING_TEXTS as C, DRE_TEXTS as D } from "../features/finance/report-texts";
import { SUMMARY_TEXTS } from "../features/finance/texts";
import { formatMonthLabel } from "../shared/format";
import { openPage, seedSession, useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let context: BrowserContext;
let page: Page;

useE2eSuite({ use: (test) => ({ e2e, context, page } = test) });

const POINTS_PER_MM = 72 / 25.4;
const plain = (text: string | null) => (text ?? "").replace(/\u00a0/g, " ");

// Page sizes of a PDF printout, in millimetres, from the MediaBox of each page object.
function pdfPages(pdf: Buffer): { width: number; height: number }[] {
  const text = pdf.toString("latin1");
  const boxes = [...text.matchAll(/\/Type\s*\/Page\b[\s\S]*?\/MediaBox\s*\[\s*([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s*\]/g)];
  return boxes.map((m) => ({ width: (Number(m[3]) - Number(m[1])) / POINTS_PER_MM, height: (Number(m[4]) - Number(m[2])) / POINTS_PER_MM }));
}

// The seeds keep last month closed; the finance is started and the month holds three entries.
const closedMonth = () => e2e.stub.state.finance.closedMonths[0]!.month;

function paidTitle(id: string, direction: "receivable" | "payable", categoryId: string, cents: number, documentType: StubFinanceTitle["documentType"]): StubFinanceTitle {
  const day = `${closedMonth()}-10`;
  return {
    id, storeId: "store-1", customerId: null, description: id, direction, categoryId, date: day, partyType: "none", supplierId: null, documentType,
    monthlyInterestPercent: null, latePenaltyPercent: null,
    installments: [{ id: `${id}-1`, number: 1, dueDate: day, amountCents: cents, status: "paga", paidCents: cents, expectedMethod: null, cancelReason: null }],
  };
}

beforeEach(async () => {
  const finance = e2e.stub.state.finance;
  finance.setups.push({ storeId: "store-1", financeStartedAt: `${closedMonth()}-01`, openingBalanceCents: 0 });
  finance.categories.push(
    { id: "cat-out-fees", storeId: "store-1", name: 'Taxas; "cartão"', direction: "out", parentId: "cat-out", active: true },
    { id: "cat-out-formula", storeId: "store-1", name: "=Ajuste", direction: "out", parentId: "cat-out", active: true },
  );
  finance.titles.push(
    paidTitle("e2e-sale", "receivable", "cat-in-services", 123_450, "nota_fiscal"),
    paidTitle("e2e-fees", "payable", "cat-out-fees", 2_010, null),
    paidTitle("e2e-formula", "payable", "cat-out-formula", 500, "recibo"),
  );
  await seedSession(e2e, context, "gerente@loja.test");
});

describe("finance closing for the accountant", () => {
  it("reads the closed month and prints it on A4 through the print dialog", async () => {
    const monthName = formatMonthLabel(closedMonth());
    await page.goto("/financeiro/fechamento/");
    await page.getByRole("heading", { name: C.title }).waitFor();
    await page.getByRole("button", { name: SUMMARY_TEXTS.previousMonth }).click();
    const table = page.getByRole("table");
    await table.getByText("Serviços").waitFor();
    const rows = (await table.getByRole("row").allTextContents()).map(plain);
    assert.ok(rows.includes("ServiçosR$ 1.234,50R$ 1.234,50R$ 0,00"), rows.join("\n"));
    assert.ok(rows.includes('Taxas; "cartão"R$ 20,10R$ 0,00R$ 20,10'), rows.join("\n"));
    assert.ok(rows.includes("Saldo do mêsR$ 1.209,40R$ 1.234,50-R$ 25,10"), rows.join("\n"));

    await page.evaluate(() => {
      (window as unknown as { __printed: number }).__printed = 0;
      window.print = () => {
        (window as unknown as { __printed: number }).__printed += 1;
      };
    });
    await page.getByRole("button", { name: C.print }).click();
    await page.waitForFunction(() => (window as unknown as { __printed: number }).__printed === 1);
    const printout = page.locator("#print-root [data-month-closing-document]");
    assert.equal(await page.evaluate(() => document.getElementById("print-page-size")), null, "A4 needs no page rule of its own");
    await page.emulateMedia({ media: "print" });
    await printout.waitFor({ state: "visible" });
    const printed = plain(await printout.textContent());
    assert.ok(printed.includes("Fechamento de " + monthName), printed);
    assert.ok(printed.includes("CNPJ 11.222.333/0001-81"), printed);
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById("app-root")!).display), "none");
    const pages = pdfPages(await page.pdf({ preferCSSPageSize: true }));
    assert.ok(pages.length >= 1);
    for (const sheet of pages) assert.ok(Math.abs(sheet.width - 210) < 0.5 && Math.abs(sheet.height - 297) < 0.5, JSON.stringify(pages));
    await page.emulateMedia({ media: "screen" });
  });

  it("saves the income statement of the closed month as CSV", async () => {
    const month = closedMonth();
    await page.goto("/financeiro/dre/");
    await page.getByRole("heading", { name: D.title, exact: true }).waitFor();
    await page.getByLabel(D.from, { exact: true }).selectOption(month);
    await page.getByLabel(D.to, { exact: true }).selectOption(month);
    await page.getByRole("columnheader", { name: formatMonthLabel(month) }).waitFor();
    // The two-month table of the first choice has a "Total" column; the one-month answer has none.
    await page.getByRole("columnheader", { name: D.total, exact: true }).waitFor({ state: "detached" });
    await page.getByRole("cell", { name: "Receita bruta" }).waitFor();
    const download = page.waitForEvent("download");
    await page.getByRole("button", { name: D.csv, exact: true }).click();
    const saved = await download;
    assert.equal(saved.suggestedFilename(), `dre-${month}.csv`);
    const text = await readFile((await saved.path())!, "utf8");
    const lines = text.split("\r\n");
    assert.equal(lines[0], `\ufeffLinha;Categoria;${formatMonthLabel(month)};Total;% da receita bruta`);
    assert.ok(lines.includes("Receita bruta;;1234,50;1234,50;100,00"), lines.join("\n"));
    assert.ok(lines.includes('Despesas;"Taxas; ""cartão""";-20,10;-20,10;'), lines.join("\n"));
    assert.ok(lines.includes("Despesas;'=Ajuste;-5,00;-5,00;"), lines.join("\n"));
    assert.ok(!text.endsWith("\r\n"));
  });

  it("sends the month's package to the accountant, who downloads it from its public page", async () => {
    const month = closedMonth();
    e2e.stub.state.accountant.publicSiteUrl = e2e.origin;
    await page.goto("/contador/");
    await page.getByText(A.noneSent).waitFor();
    await page.getByText("Fechamento financeiro do mês").waitFor();
    await page.getByLabel(A.name, { exact: true }).fill("Marta Lima");
    await page.getByLabel(A.email, { exact: true }).fill("marta@contabil.test");
    await page.getByRole("button", { name: A.save }).click();
    await page.getByText(A.saved).waitFor();

    await page.getByRole("button", { name: A.send }).click();
    const dialog = page.getByRole("dialog", { name: A.dialogTitle });
    await dialog.getByText(`pacote de ${formatMonthLabel(month).toLocaleLowerCase("pt-BR")}.`).waitFor();
    await dialog.getByRole("button", { name: A.sendLink }).click();
    await page.getByText(A.sent("marta@contabil.test")).waitFor();
    const url = await page.locator("code").textContent();
    assert.ok(url?.startsWith(`${e2e.origin}/pacote-contador/?t=`), url ?? "");
    await page.getByRole("cell", { name: "marta@contabil.test" }).waitFor();

    // The accountant opens the link in a browser that never signed in.
    const accountant = await openPage(e2e);
    try {
      await accountant.page.goto(url!);
      await accountant.page.getByRole("heading", { name: P.documentsOf(formatMonthLabel(month)) }).waitFor();
      await accountant.page.getByText("Fechamento financeiro do mês").waitFor();
      assert.ok((await accountant.page.title()).startsWith(P.documentTitle));
      assert.equal(await accountant.page.locator('meta[name="robots"]').getAttribute("content"), "noindex, nofollow");
      const download = accountant.page.waitForEvent("download");
      await accountant.page.getByRole("button", { name: P.download }).click();
      const saved = await download;
      assert.equal(saved.suggestedFilename(), `pacote-contador-${month}.zip`);
      const names = zipNames(await readFile((await saved.path())!));
      assert.ok(names.includes(`fechamento-${month}.csv`) && names.includes("resumo-notas.csv"), names.join(", "));
      assert.deepEqual(accountant.problems, []);
    } finally {
      await accountant.context.close();
    }
    assert.equal(e2e.stub.state.accountant.packages[0]!.downloadCount, 1);
  });
});
