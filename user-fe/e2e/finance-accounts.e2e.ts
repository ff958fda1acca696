// The accounts page in Chromium against the stand-in: filters kept in the address, selection,
// a boleto issued for one instalment, a batch e-mail, a status refresh that finds the slip paid,
// a slip cancelled and issued again, the overdue collection and the bank site's boletos.

import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import type { BrowserContext, Page } from "playwright-core";
import { registerCharge, shopDayPlus, shopToday } from "../../backend-stub/test/interface-entry";
import { OVERDUE_TEXTS as O, SELECTION_BOLETO_TEXTS as S, SITE_BOLETOS_TEXTS as B } from "../features/finance/boletos/batch-texts";
import { INSTALLMENT_BOLETO_TEXTS as I } from "../features/finance/boletos/texts";
import { ACCOUNTS_TEXTS as T } from "../features/finance/accounts/texts";
import { seedSession, useE2eSuite, waitUntil, type E2e } from "./harness";

let e2e: E2e;
let context: BrowserContext;
let page: Page;

useE2eSuite({ use: (test) => ({ e2e, context, page } = test) });

const PAGE = "/financeiro/contas/";
const plain = (text: string | null) => (text ?? "").replace(/\u00a0/g, " ");
const state = () => e2e.stub.state;
const account = () => state().billing.accounts.get("store-1")!;
const table = () => page.getByRole("table").first();
const rowOf = (description: string, installment?: string) =>
  table().locator("tbody tr").filter({ has: page.getByRole("checkbox", { name: T.selectRow(description, installment ?? null), exact: true }) });
const search = () => new URL(page.url()).searchParams;

const waitFor = (condition: () => boolean, what: string) => waitUntil(what, condition);

beforeEach(async () => {
  state().finance.setups.push({ storeId: "store-1", financeStartedAt: shopToday(), openingBalanceCents: 0 });
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: e2e.origin });
  // The billing first steps stay hidden: this file is about the accounts themselves.
  await context.addInitScript(() => localStorage.setItem("billing-onboarding-hidden:store-1", "1"));
  await seedSession(e2e, context, "admin@loja.test");
});

async function openAccounts(query = ""): Promise<void> {
  await page.goto(PAGE + query);
  // The list has answered once its loading line is gone.
  await table().locator("tbody tr").first().waitFor();
  await table().getByText("Carregando", { exact: false }).waitFor({ state: "detached" });
}

describe("accounts page", () => {
  it("filters in the address and by party, a selection with its sum, a boleto for one instalment and the open slips of one customer e-mailed", async () => {
    await openAccounts("?chip=Vencidos");
    await table().getByText(T.emptyOverdue).waitFor();
    await page.getByRole("button", { name: "A receber", exact: true }).click();
    await waitFor(() => search().get("chip") === "A receber", "the chip never reached the address");
    await rowOf("Pedido 12", "Parcela 1/3").waitFor();

    await rowOf("Mensalidade").getByRole("button", { name: "João da Silva" }).click();
    await waitFor(() => search().get("partyId") === "cust-1", "the party never reached the address");
    await page.getByText(T.onlyOf).waitFor();
    await rowOf("Conserto da bicicleta", "Parcela 1/3").waitFor({ state: "detached" });
    await page.reload();
    await page.getByRole("button", { name: T.clearParty }).waitFor();
    assert.equal(search().get("chip"), "A receber");

    await rowOf("Mensalidade").getByRole("button", { name: I.issue }).click();
    const issue = page.getByRole("dialog", { name: I.titleIssue });
    await issue.getByText("Pagador").waitFor();
    await issue.getByRole("button", { name: I.emit }).click();
    const shown = page.getByRole("dialog", { name: I.labelWithSlip });
    await shown.getByRole("textbox", { name: "Linha digitável" }).waitFor();
    await shown.getByRole("button", { name: /Fechar/ }).first().click();
    await rowOf("Mensalidade").getByRole("button", { name: I.view }).waitFor();
    assert.equal(state().billing.charges.filter((charge) => charge.installmentId === "tit-4-inst-1").length, 1);

    await rowOf("Mensalidade").getByRole("checkbox").check();
    await rowOf("Pedido 12", "Parcela 1/3").getByRole("checkbox").check();
    const bar = page.getByRole("region", { name: T.selectionLabel });
    assert.match(plain(await bar.textContent()), /2 contas selecionadas.*Soma das selecionadas: \+250,00.*1 com boleto emitido\./);
    await bar.getByRole("button", { name: S.send }).click();
    await page.getByText(S.sent(1, "joao.silva@cliente.test")).waitFor();
    assert.deepEqual(
      state().billing.sendLogs.filter((log) => log.titleId === "tit-4").map(({ channel, count }) => [channel, count]),
      [["email", 1]],
    );
  });

  it("Atualizar status finds a slip paid at the bank and the row turns received; a cancelled slip dims its row and a new one is issued", async () => {
    account().environment = "producao";
    const title = state().finance.titles.find((candidate) => candidate.id === "tit-1")!;
    const paid = registerCharge(state().billing, account(), title, title.installments[0]!, "chg-e2e-paid");
    state().billing.bankPayments.set(paid.id, new Date().toISOString());
    await openAccounts();

    await rowOf("Pedido 12", "Parcela 1/3").getByRole("button", { name: I.view }).click();
    const slip = page.getByRole("dialog", { name: I.labelWithSlip });
    await slip.getByRole("button", { name: I.refresh }).click();
    await slip.getByText(/O recebimento já foi registrado no financeiro\./).waitFor();
    await slip.getByRole("button", { name: /Fechar/ }).first().click();
    await rowOf("Pedido 12", "Parcela 1/3").getByText("Recebida", { exact: true }).waitFor();
    assert.equal(state().finance.settlements.filter((settlement) => settlement.installmentId === "tit-1-inst-1").length, 1);

    const third = () => rowOf("Carnê da reforma", "Parcela 3/3");
    await third().getByRole("button", { name: I.view }).click();
    await page.getByRole("dialog", { name: I.labelWithSlip }).getByRole("button", { name: I.cancel }).click();
    const confirm = page.getByRole("alertdialog", { name: I.confirmTitle }).or(page.getByRole("dialog", { name: I.confirmTitle }));
    await confirm.getByRole("button", { name: I.cancel }).click();
    const fresh = page.getByRole("dialog", { name: I.titleIssue });
    await fresh.getByRole("button", { name: I.emit }).waitFor();
    await fresh.getByRole("button", { name: I.close, exact: true }).last().click();
    await third().getByText("Boleto cancelado").waitFor();
    // A cancelled slip greys its row with readable text, never by fading it.
    assert.match((await third().getAttribute("class")) ?? "", /(^| )text-muted-fg( |$)/);

    await third().getByRole("button", { name: I.issue }).click();
    const again = page.getByRole("dialog", { name: I.titleIssue });
    await again.getByRole("button", { name: I.emit }).click();
    await page.getByRole("dialog", { name: I.labelWithSlip }).getByRole("textbox", { name: "Linha digitável" }).waitFor();
    await page.getByRole("dialog", { name: I.labelWithSlip }).getByRole("button", { name: /Fechar/ }).first().click();
    await third().getByRole("button", { name: I.view }).waitFor();
    assert.doesNotMatch((await third().getAttribute("class")) ?? "", /(^| )text-muted-fg( |$)/);
    const slips = state().billing.charges.filter((charge) => charge.installmentId === "tit-2-inst-3").map((charge) => charge.status);
    assert.deepEqual(slips, ["baixado", "registrado"]);
  });

  it("Cobrar vencidos copies a customer's charge and the group shows its last charge", async () => {
    const charge = state().billing.charges.find((candidate) => candidate.id === "chg-903")!;
    charge.dueDate = shopDayPlus(-3);
    state().finance.titles.find((candidate) => candidate.id === "tit-2")!.installments[2]!.dueDate = charge.dueDate;
    state().billing.sendLogs = [];
    await openAccounts("?chip=Vencidos");
    await rowOf("Carnê da reforma", "Parcela 3/3").waitFor();
    await page.getByRole("button", { name: O.title }).click();
    const dialog = page.getByRole("dialog", { name: O.title });
    const group = dialog.getByRole("listitem", { name: "Padaria Pão Quente Ltda" });
    await group.getByText(O.neverSent).waitFor();
    await group.getByText("3 dias de atraso", { exact: false }).waitFor();
    await group.getByRole("button", { name: O.copy }).click();
    await page.getByText(O.copied).waitFor();
    await group.getByText(/^Última cobrança registrada em \d{2}\/\d{2}\/\d{4}/).waitFor();
    const message = await page.evaluate(() => navigator.clipboard.readText());
    assert.match(plain(message), /Carnê da reforma, parcela 3: R\$ 150,00, venceu/);
    assert.deepEqual(state().billing.sendLogs.map(({ titleId, channel, recipient }) => [titleId, channel, recipient]), [["tit-2", "whatsapp", "1133334444"]]);
  });

  it("a scan of the bank site's boletos points one at its receivable and the strip's count drops", async () => {
    account().provider = "bb";
    state().billing.site.readsWhileRunning = 0;
    await openAccounts();
    await page.getByRole("button", { name: B.checkBank }).click();
    const dialog = page.getByRole("dialog", { name: B.title });
    await dialog.getByRole("button", { name: B.search }).click();
    const pending = dialog.getByRole("list", { name: B.pendingList });
    await pending.getByRole("listitem").first().waitFor();
    assert.equal(await pending.getByRole("listitem").count(), 2);
    const suggested = pending.getByRole("listitem", { name: "Boleto 501 · João da Silva" });
    await suggested.getByText("Conta sugerida: Pedido 12 (parcela 1)", { exact: false }).waitFor();
    await suggested.getByRole("button", { name: B.attachSuggested }).click();
    await page.getByText(B.attached).waitFor();
    await suggested.waitFor({ state: "detached" });
    await dialog.getByRole("button", { name: B.close, exact: true }).last().click();
    await page.getByText(B.stripPending(1)).waitFor();
    await rowOf("Pedido 12", "Parcela 1/3").getByRole("button", { name: I.view }).waitFor();
    assert.equal(state().billing.charges.find((candidate) => candidate.installmentId === "tit-1-inst-1")?.nossoNumero, "00031285570000000501");
  });
});
