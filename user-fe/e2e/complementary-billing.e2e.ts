// Complementary billing in Chromium against the stand-in's Bling and bank: a two-part calculation
// from an order with its NF, both parts charged by boletos, the reconciliation of an NF that two
// units issued, and a Pix charge of a balance whose WhatsApp message carries the Pix code and the
// public page's link.

import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import type { BrowserContext, Page } from "playwright-core";
import { CALCULATE_TEXTS as C, CALCULATIONS_TEXTS as L, CHARGE_TEXTS as D, PAGE_TEXTS as P, RECONCILIATION_TEXTS as R } from "../features/complementary-billing/texts";
import { PUBLIC_BOLETO_TEXTS } from "../features/billing/texts";
import { seedSession, useE2eSuite, type E2e } from "./harness";
import { shopDayPlus } from "../../backend-stub/src/index";

let e2e: E2e;
let context: BrowserContext;
let page: Page;

const PAGE = "/financeiro/cobranca-complementar/";
const plain = (text: string | null) => (text ?? "").replace(/\u00a0/g, " ");

useE2eSuite({ use: (test) => ({ e2e, context, page } = test) });

beforeEach(async () => {
  await seedSession(e2e, context, "admin@loja.test");
});

async function enabledClick(scope: Page | ReturnType<Page["getByRole"]>, name: string): Promise<void> {
  const button = scope.getByRole("button", { name, exact: true });
  await button.and(page.locator(":enabled")).waitFor();
  await button.click();
}

async function calculateAndSave(source: string, number: string, percent?: string): Promise<void> {
  await page.goto(PAGE);
  await page.getByRole("heading", { name: P.title }).waitFor();
  await page.getByLabel(C.sourceLabel).selectOption(source);
  await page.getByLabel(source === "proposta" ? "Número da proposta" : "Número do pedido", { exact: true }).fill(number);
  if (percent !== undefined) await page.getByLabel(C.percentLabel).fill(percent);
  await enabledClick(page, C.submit);
  await enabledClick(page, C.save);
  await page.getByText(C.saved).waitFor();
}

async function chargePart(opener: string, fill: () => Promise<void> = async () => {}): Promise<ReturnType<Page["getByRole"]>> {
  await enabledClick(page, opener);
  const dialog = page.getByRole("dialog", { name: opener });
  await dialog.waitFor();
  await fill();
  return dialog;
}

describe("complementary billing", () => {
  it("computes the two parts from an order's NF, charges both by boletos, and reconciles an NF issued by two units", async () => {
    await calculateAndSave("nota", "2069");
    await page.waitForURL((url) => url.searchParams.get("aba") === "calculos" && url.searchParams.has("id"));
    const card = page.getByRole("heading", { name: L.heading("Pedido com NF", "2069", "Padaria Pão Quente Ltda") });
    await card.waitFor();
    assert.equal(plain(await page.getByRole("group", { name: C.nfPart }).last().textContent()).startsWith("Parte da NFR$ 1.953,00inclui IPI R$ 93,00"), true);

    // The NF part starts in instalments from the NF's duplicatas.
    let dialog = await chargePart(L.chargeNf);
    await dialog.getByLabel("Valor da parcela 2").waitFor();
    await enabledClick(dialog, D.submitBoleto);
    await dialog.getByText(D.issued(2)).waitFor();
    await dialog.getByText(D.issued(1)).waitFor();
    await dialog.getByRole("button", { name: D.close, exact: true }).last().click();

    dialog = await chargePart(L.chargeBalance, async () => {
      await page.getByRole("dialog", { name: L.chargeBalance }).getByLabel(D.fiscalDocument).fill("NFS-e 77");
    });
    await enabledClick(dialog, D.submitBoleto);
    await dialog.getByText(D.issued(1)).waitFor();
    await dialog.getByRole("button", { name: D.close, exact: true }).last().click();
    await page.getByText("Cobrada (boleto)").nth(1).waitFor();
    await page.getByText(L.document("NFS-e 77")).waitFor();
    const titles = e2e.stub.state.finance.titles.filter((title) => title.description.startsWith("Pedido 2069"));
    assert.deepEqual(titles.map((title) => title.installments.length), [2, 1]);
    assert.equal(e2e.stub.state.billing.charges.filter((charge) => titles.some((title) => title.id === charge.titleId)).length, 3);

    // The order's account now deducts the balance charged by the calculation.
    await page.getByRole("tab", { name: P.tabReconciliation }).click();
    await page.getByLabel(R.orderNumber).fill("2069");
    await enabledClick(page, R.submit);
    const account = page.getByRole("table", { name: R.accountTitle });
    await account.getByText(R.already).waitFor();
    assert.match(plain(await account.textContent()), /Já cobrado antes-R\$ 4\.340,00Saldo para a cobrança complementarR\$ 0,00$/);

    // An NF number of both units: the second candidate's order is reconciled and its balance charged.
    await page.getByRole("radio", { name: R.byInvoice }).click();
    await page.getByLabel(R.invoiceNumber).fill("1500");
    await enabledClick(page, R.submit);
    await page.getByText("Há 2 NFs com esse número no Bling, uma em cada unidade. Escolha qual:").waitFor();
    await page.getByRole("list", { name: "NFs com o mesmo número" }).getByRole("button", { name: "Usar esta" }).nth(1).click();
    await page.getByRole("heading", { name: R.orderHeading("2072", "João da Silva") }).waitFor();
    await page.getByText(/^Cobrar o saldo de R\$\s180,00$/).waitFor();
    await page.getByLabel(R.document).fill("NFS-e 90");
    await page.getByLabel(R.confirm).check();
    await page.getByLabel(D.due, { exact: true }).fill(shopDayPlus(5));
    await enabledClick(page, R.submitCharge);
    await page.getByText(D.issued(1)).waitFor();
    await page.getByText(R.charged).waitFor();
    const issued = page.getByRole("table", { name: R.issuedTitle });
    await issued.getByText("NFS-e 90").waitFor();
    assert.match(plain(await issued.locator("tbody tr").first().textContent()), /^2072João da SilvaNFS-e 90R\$ 180,00/);
    assert.equal(e2e.stub.state.erp.complementaryCharges.length, 1);

    // A new calculation of order 2069 counts what was charged: no balance left to charge twice, and it says why.
    await page.goto(PAGE);
    await page.getByLabel(C.sourceLabel).selectOption("nota");
    await page.getByLabel("Número do pedido", { exact: true }).fill("2069");
    await enabledClick(page, C.submit);
    await page.getByText(/^Já foram cobrados R\$\s4\.340,00 do saldo desta venda/).waitFor();
    await page.getByText("A parte da NF desta venda já foi cobrada em outro cálculo.").waitFor();
    assert.match(plain(await page.getByRole("group", { name: C.balance }).last().textContent()), /R\$ 0,00/);
  });

  it("a Pix charge of the balance carries the Pix code and the link, and the public page reads Cobrança Pix", async () => {
    e2e.stub.state.stores.find((store) => store.id === "store-1")!.company!.pixKey = "pix@loja.test";
    await calculateAndSave("pedido", "2070", "25");
    await page.getByRole("heading", { name: L.heading("Pedido", "2070", "João da Silva") }).waitFor();
    await page.evaluate(() => {
      const opened: string[] = [];
      (window as unknown as { __opened: string[] }).__opened = opened;
      window.open = (url?: string | URL) => (opened.push(String(url)), null);
    });

    const dialog = await chargePart(L.chargeBalance, async () => {
      const opened = page.getByRole("dialog", { name: L.chargeBalance });
      await opened.getByRole("radio", { name: new RegExp(D.pix) }).click();
      await opened.getByLabel(D.fiscalDocument).fill("NFS-e 78");
    });
    await enabledClick(dialog, D.submitPix);
    await dialog.getByText(D.pixReady).waitFor();
    await enabledClick(dialog, D.whatsapp);
    await page.waitForFunction(() => (window as unknown as { __opened: string[] }).__opened.length === 1);
    const [chat] = await page.evaluate(() => (window as unknown as { __opened: string[] }).__opened);
    const url = new URL(chat!);
    assert.equal(url.origin + url.pathname, "https://wa.me/5511987654321");
    const message = url.searchParams.get("text")!;
    const share = e2e.stub.state.twoPart.pixShares[0]!;
    assert.ok(message.includes(share.items[0]!.code), message);
    const link = message.split("\n").find((line) => line.startsWith("http"))!;
    assert.ok(link.startsWith(`${e2e.origin}/boleto/?t=`), link);

    await page.goto(link);
    await page.getByText(PUBLIC_BOLETO_TEXTS.kindPix, { exact: false }).first().waitFor();
    await page.getByRole("button", { name: PUBLIC_BOLETO_TEXTS.copyPix(1) }).waitFor();
    assert.match(plain(await page.locator("body").textContent()), /Cobrança Pix de João da Silva/);
  });

  it("points the NF part at boletos issued on the Banco do Brasil site: checked at the bank, attached once as its receivable", async () => {
    e2e.stub.state.billing.accounts.get("store-1")!.provider = "bb";
    const inDays = (days: number) => shopDayPlus(days);
    for (const [number, amountCents, dueIn] of [[2753, 97650, 25], [2754, 100000, 55]] as const) {
      e2e.stub.state.billing.site.boletos.push({
        storeId: "store-1", nossoNumero: `0003128557000000${number}`, payerName: "Padaria Pão Quente Ltda", payerDocument: "11222333000181",
        amountCents, dueDate: inDays(dueIn), issuedOn: inDays(-1), status: "registrado", attached: false,
      });
    }
    await calculateAndSave("nota", "2069");
    await page.getByRole("heading", { name: L.heading("Pedido com NF", "2069", "Padaria Pão Quente Ltda") }).waitFor();

    const dialog = await chargePart(L.chargeNf, async () => {
      const opened = page.getByRole("dialog", { name: L.chargeNf });
      await opened.getByRole("radio", { name: new RegExp(D.site) }).click();
      await opened.getByLabel(D.siteNumber).fill("02753, 2754");
    });
    await enabledClick(dialog, D.siteCheck);
    await dialog.getByText(D.siteTotal).waitFor();
    await enabledClick(dialog, D.submitSite);
    await dialog.getByText(/^Parte da NF cobrada pelos boletos do site do BB 2753, 2754: R\$\s1\.976,50\./).waitFor();
    await dialog.getByText(/^O calculado era R\$\s1\.953,00; a diferença ficou anotada no cálculo\.$/).waitFor();
    await dialog.getByRole("button", { name: D.close, exact: true }).last().click();
    await page.getByText("Cobrada (boleto)").first().waitFor();

    const titles = e2e.stub.state.finance.titles.filter((title) => title.description === "Pedido 2069 · parte da NF");
    assert.deepEqual(titles.map((title) => title.installments.map((row) => row.amountCents)), [[97650, 100000]]);
    const charges = e2e.stub.state.billing.charges.filter((charge) => charge.titleId === titles[0]!.id);
    assert.deepEqual(charges.map((charge) => charge.nossoNumero), ["00031285570000002753", "00031285570000002754"]);
  });
});
