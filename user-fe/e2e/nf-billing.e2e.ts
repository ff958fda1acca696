// NF-e in Chromium against the stand-in: a draft assembled from a Bling order, edited, met by a
// change made elsewhere and read again; an NF issued in Bling from the order, followed until SEFAZ
// authorises it, then charged by one boleto per duplicata with one refused by the bank and
// registered later from the boletos dialog; and the charged NF saying so when it is opened again.

import assert from "node:assert/strict";
import { beforeEach, describe, it } from "node:test";
import type { BrowserContext, Page } from "playwright-core";
import { ORDER_INVOICE_TEXTS as O } from "../features/bling-invoices/texts";
import { INVOICE_CHARGE_TEXTS as C } from "../features/billing/invoice-charge-texts";
import { TITLE_BOLETOS_TEXTS as B } from "../features/billing/texts";
import { NFE_DRAFT_TEXTS as N } from "../features/nfe-drafts/texts";
import { seedSession, useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let context: BrowserContext;
let page: Page;

// The follow-up of an NF being sent asks Bling once every 8 seconds.
const FOLLOW_UP_LIMIT_MS = 30_000;

// The draft edited on a stale version is refused with 409 on purpose.
useE2eSuite({ noise: [/status of 409 \(Conflict\)/], use: (test) => ({ e2e, context, page } = test) });

beforeEach(async () => {
  await seedSession(e2e, context, "admin@loja.test");
});

const history = () => page.getByRole("list", { name: N.historyLabel });

async function clickWhenEnabled(name: string, root: Page | ReturnType<Page["getByRole"]> = page): Promise<void> {
  const button = root.getByRole("button", { name, exact: true });
  await button.and(page.locator(":enabled")).waitFor();
  await button.click();
}

describe("NF-e drafts", () => {
  it("assembles a draft from order 2069, edits the freight with Enter, reloads after a change made elsewhere and reads the order again", async () => {
    await page.goto("/financeiro/nfe/");
    await page.getByText(N.empty).waitFor();
    await page.getByRole("button", { name: N.newDraft }).click();
    await page.getByLabel(N.orderNumber).fill("2069");
    await clickWhenEnabled(N.assemble);
    await page.waitForURL(/\/financeiro\/nfe\/view\/\?id=/);
    await page.getByRole("heading", { name: N.title("2069") }).waitFor();
    await history().getByText(N.created_, { exact: false }).waitFor();

    const freight = page.getByLabel("Frete", { exact: true });
    await freight.fill("12,50");
    await freight.press("Enter");
    await history().getByText("Frete: 0 → 12,5", { exact: false }).waitFor();
    await freight.blur();
    await page.getByText(N.edited, { exact: true }).waitFor();
    const draft = () => e2e.stub.state.nfeDrafts.drafts[0]!;
    // Enter and the blur that followed saved once.
    assert.deepEqual([draft().version, draft().header.freight!.value, e2e.stub.state.nfeDrafts.changes.filter((change) => change.field === "freight").length], [2, 12.5, 1]);

    // Another tab changes the draft: this page's version is stale.
    draft().version += 1;
    const insurance = page.getByLabel("Seguro", { exact: true });
    await insurance.fill("3");
    await insurance.press("Enter");
    await page.getByText("O rascunho foi alterado em outro lugar. Recarregue para ver a versão atual.").waitFor();
    await page.getByRole("button", { name: N.reload }).click();
    await page.getByRole("button", { name: N.reload }).waitFor({ state: "detached" });
    await insurance.fill("3");
    await insurance.press("Enter");
    await history().getByText("Seguro: 0 → 3", { exact: false }).waitFor();

    await clickWhenEnabled(N.reread);
    await history().getByText(N.refreshed, { exact: false }).waitFor();
    assert.equal(draft().version, 5);

    await page.getByRole("link", { name: N.back, exact: true }).click();
    await page.getByRole("link", { name: N.orderLink("2069") }).waitFor();
  });
});

describe("NF from an order, charged by boletos", () => {
  it("issues order 2069 in Bling, charges the NF with one duplicata refused and registered later, and the NF reads as charged when opened again", async () => {
    await page.goto("/financeiro/emitir-nf-pedido/");
    await page.getByLabel(O.orderNumber).fill("2069");
    await clickWhenEnabled(O.search);
    await page.getByRole("heading", { name: O.orderHeading("2069") }).waitFor();
    await page.getByLabel(O.nature).selectOption({ label: "Venda de mercadorias" });
    await clickWhenEnabled(O.prepare);
    await page.getByText(O.draftHeading).waitFor();
    await page.getByText(O.adjustmentsTitle, { exact: true }).waitFor();
    await clickWhenEnabled(O.review);
    await clickWhenEnabled(O.confirm, page.getByRole("alertdialog"));
    await page.getByText(O.statusHeading).waitFor();
    // Sent: the page asks Bling again after 8 seconds, and SEFAZ has authorised it by then.
    await page.getByRole("link", { name: O.charge }).waitFor({ timeout: FOLLOW_UP_LIMIT_MS });
    const key = e2e.stub.state.bling.orderInvoices[0]!.document!.key!;
    assert.match(key, /^\d{44}$/);

    // The bank refuses the second duplicata.
    const refusals = e2e.stub.state.billing.bankRefusals;
    refusals.get = (id: string) => (id.endsWith("-2") ? "Sacado com CEP inválido no banco." : undefined);
    await page.getByRole("link", { name: O.charge }).click();
    await page.waitForURL((url) => url.pathname === "/financeiro/cobrar-nf/" && url.searchParams.get("nf") === key);
    await clickWhenEnabled(C.generate(2));
    await page.getByText("Parcela 2: Sacado com CEP inválido no banco.").waitFor();
    const dialog = page.getByRole("dialog", { name: B.title });
    await dialog.waitFor();
    refusals.get = () => undefined;
    await clickWhenEnabled(B.register(1), dialog);
    await dialog.getByText(/^Emitido nº/).waitFor();
    const title = e2e.stub.state.finance.titles.at(-1)!;
    assert.equal(e2e.stub.state.billing.charges.filter((charge) => charge.titleId === title.id && charge.status === "registrado").length, 2);

    await page.goto(`/financeiro/cobrar-nf/?nf=${key}`);
    await page.getByText(C.charged).waitFor();
    await page.getByRole("button", { name: C.seeBoletos }).waitFor();
    assert.equal(await page.getByRole("button", { name: /^Gerar/ }).count(), 0);
  });
});
