import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { Page } from "playwright-core";
import { AGREEMENT_TEXTS as A } from "../features/billing/settings/agreement-texts";
import { CHARGES_TEXTS as C } from "../features/billing/settings/cards-texts";
import { CONSENT_TEXTS as K } from "../features/settings/consent/consent-texts";
import { signIn, useE2eSuite, type E2e } from "./harness";
import { shopDayPlus } from "../../backend-stub/src/index";

let e2e: E2e;
let page: Page;

useE2eSuite({ use: (test) => ({ e2e, page } = test) });

const MANAGER = "gerente@loja.test";

// A day some weeks ahead in São Paulo, as the date input writes it.
function daysAhead(days: number): string {
  return shopDayPlus(days);
}

describe("settings billing", () => {
  it("connects a Banco do Brasil agreement from the card's address, then runs a monthly charge once", async () => {
    await signIn(page, MANAGER);
    await page.goto("/settings/?tab=cobranca#convenio-sicoob");
    // The card's first input has the focus.
    await page.waitForFunction(() => (document.activeElement as HTMLInputElement | null)?.id === document.querySelector("#convenio-sicoob input")?.id);
    const card = page.locator("#convenio-sicoob");
    await card.getByRole("button", { name: "Banco do Brasil" }).click();
    await card.getByLabel("Número do convênio", { exact: true }).fill("1234567");
    await card.getByLabel("Conta corrente (sem o dígito)", { exact: true }).fill("12345");
    await card.getByLabel("Agência (sem o dígito)", { exact: true }).fill("1234");
    await card.getByLabel("Variação da carteira", { exact: true }).fill("35");
    await card.getByLabel("client_id do aplicativo BB", { exact: true }).fill("id-bb");
    await card.getByLabel("client_secret", { exact: true }).fill("segredo-bb");
    await card.getByLabel("developer_application_key", { exact: true }).fill("chave-bb");
    await card.getByRole("button", { name: A.save }).click();
    await page.getByText(A.saved).waitFor();
    await page.getByRole("heading", { name: "Convênio Banco do Brasil" }).waitFor();
    const account = e2e.stub.state.billing.accounts.get("store-1")!;
    assert.deepEqual([account.provider, account.numeroCliente, account.agencia, account.hasAppKey], ["bb", 1234567, 1234, true]);

    await page.getByRole("button", { name: C.add }).click();
    const sheet = page.getByRole("dialog");
    await sheet.getByLabel(C.customer, { exact: true }).fill("João");
    await sheet.getByRole("button", { name: "João da Silva" }).click();
    await sheet.getByLabel(C.description, { exact: true }).fill("Mensalidade do sistema");
    await sheet.getByLabel(C.amount, { exact: true }).fill("149,90");
    await sheet.getByLabel(C.firstDue, { exact: true }).fill(daysAhead(20));
    await sheet.getByRole("button", { name: C.create }).click();
    await page.getByText("Cobrança mensal criada").waitFor();
    await sheet.waitFor({ state: "detached" });

    await page.getByRole("button", { name: `${C.runNow}: Mensalidade do sistema` }).click();
    const run = page.getByRole("dialog");
    await run.getByText("Envio para joao.silva@cliente.test").waitFor();
    const titlesBefore = e2e.stub.state.finance.titles.length;
    await run.getByRole("button", { name: C.run }).click();
    await page.getByText("Boleto emitido. Enviado para joao.silva@cliente.test.").waitFor();
    await page.getByText(/: enviado ao cliente$/).waitFor();
    assert.equal(e2e.stub.state.finance.titles.length, titlesBefore + 1);
    const runs = e2e.stub.control.requests().filter((request) => request.method === "POST" && /\/billing\/subscriptions\/[^/]+\/run$/.test(request.path));
    assert.equal(runs.length, 1);
  });

  it("authorises an AI connector, refusing a javascript: address for the way back", async () => {
    await signIn(page, MANAGER);
    const consent = new URLSearchParams({
      response_type: "code", client_id: "claude-connector", redirect_uri: "https://claude.ai/api/mcp/auth_callback",
      code_challenge: "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM", code_challenge_method: "S256", state: "s1",
    });
    await page.route("https://claude.ai/**", (route) => route.fulfill({ status: 200, contentType: "text/html", body: "<p>de volta ao conector</p>" }));
    await page.goto(`/mcp/autorizar/?${consent.toString()}`);
    await page.getByText("Claude (claude.ai) quer consultar a loja").waitFor();

    e2e.stub.control.failNext("/oauth/consent", 200, { redirectTo: "javascript:document.title='tomado'" }, { method: "POST" });
    await page.getByRole("button", { name: K.authorize }).click();
    await page.getByRole("alert").filter({ hasText: K.unsafeRedirect }).waitFor();
    assert.match(page.url(), /\/mcp\/autorizar\//);
    assert.notEqual(await page.title(), "tomado");

    const before = e2e.stub.state.mcp.authorizations.length;
    await page.getByRole("button", { name: K.authorize }).click();
    await page.waitForURL((url) => url.host === "claude.ai");
    const back = new URL(page.url());
    assert.deepEqual([back.pathname, back.searchParams.get("state"), Boolean(back.searchParams.get("code"))], ["/api/mcp/auth_callback", "s1", true]);
    assert.equal(e2e.stub.state.mcp.authorizations.length, before + 1);
  });
});
