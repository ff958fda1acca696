import assert from "node:assert/strict";
import { after, afterEach, before, beforeEach, describe, it } from "node:test";
import type { BrowserContext, Page } from "playwright-core";
import { AUTH_TEXTS as T } from "../features/auth/texts";
import { openPage, startE2e, type E2e } from "./harness";

let e2e: E2e;
let context: BrowserContext;
let page: Page;
let problems: string[];

// The browser reports refused requests (a 401 of a wrong password, a dropped connection) as
// console errors of its own; those are expected here, anything else is a fault.
const EXPECTED_NETWORK_NOISE = [/Failed to load resource/, /net::ERR_/];

before(async () => {
  e2e = await startE2e();
});
after(() => e2e.close());
beforeEach(async () => {
  e2e.stub.control.reset();
  ({ context, page, problems } = await openPage(e2e, EXPECTED_NETWORK_NOISE));
});
afterEach(async () => {
  await context.close();
  assert.deepEqual(problems, []);
});

async function signIn(email: string, password = "senha123"): Promise<void> {
  await page.getByLabel(T.email, { exact: true }).fill(email);
  await page.getByLabel(T.password, { exact: true }).fill(password);
  await page.getByRole("button", { name: T.submitLogin, exact: true }).click();
}

describe("sign-in", () => {
  for (const [email, name] of [["admin@loja.test", "Ana Souza"], ["gerente@loja.test", "Gabriel Lima"], ["caixa@loja.test", "Carla Dias"]]) {
    it(`signs ${email} in and lands on the dashboard`, async () => {
      await page.goto("/login/");
      await signIn(email);
      await page.getByTestId("signed-in").getByText(name).waitFor();
      assert.equal(new URL(page.url()).pathname, "/dashboard/");
      assert.ok(await page.evaluate(() => localStorage.getItem("erp_refresh_token")));
    });
  }

  it("a wrong password shows the refusal", async () => {
    await page.goto("/login/");
    await signIn("caixa@loja.test", "errada");
    await page.getByRole("alert").getByText(T.wrongCredentials).waitFor();
  });

  it("reload stays signed in; an expired access token is refreshed silently", async () => {
    await page.goto("/login/");
    await signIn("gerente@loja.test");
    await page.getByTestId("signed-in").waitFor();
    await page.reload();
    await page.getByTestId("signed-in").waitFor();
    e2e.stub.control.expireAllAccessTokens();
    await page.reload();
    await page.getByTestId("signed-in").waitFor();
    assert.equal(e2e.stub.control.requestCount("/auth/refresh", "POST"), 1);
  });

  it("an expired refresh token sends the user to /login and back afterwards", async () => {
    await page.goto("/login/");
    await signIn("admin@loja.test");
    await page.getByTestId("signed-in").waitFor();
    e2e.stub.control.expireAllAccessTokens();
    e2e.stub.control.revokeRefreshTokens();
    await page.goto("/sales/?relatorio=semana");
    await page.getByText(T.sessionExpired).waitFor();
    assert.equal(new URL(page.url()).pathname, "/login/");
    await signIn("admin@loja.test");
    await page.getByTestId("signed-in").waitFor();
    assert.equal(new URL(page.url()).pathname, "/sales/");
    assert.equal(new URL(page.url()).search, "?relatorio=semana");
  });

  it("forgot and reset the password, then sign in with the new one", async () => {
    await page.goto("/forgot/");
    await page.getByLabel(T.registeredEmail).fill("caixa@loja.test");
    await page.getByRole("button", { name: T.sendLink }).click();
    await page.getByText(T.sentTitle).waitFor();
    const { token } = e2e.stub.state.outbox.at(-1)!;
    await page.goto(`/reset/?token=${token}`);
    await page.getByLabel(T.newPassword, { exact: true }).fill("Nova#Senha1");
    await page.getByLabel(T.confirmPassword, { exact: true }).fill("Nova#Senha1");
    await page.getByRole("button", { name: T.submitReset }).click();
    await page.waitForURL("**/login/");
    await signIn("caixa@loja.test", "Nova#Senha1");
    await page.getByTestId("signed-in").waitFor();
  });

  it("logout works with the stand-in stopped", async () => {
    await page.goto("/login/");
    await signIn("caixa@loja.test");
    await page.getByTestId("signed-in").waitFor();
    e2e.stub.control.stopResponding();
    await page.getByRole("button", { name: T.signOut }).click();
    await page.waitForURL("**/login/");
    assert.equal(await page.evaluate(() => localStorage.getItem("erp_token")), null);
    assert.equal(await page.evaluate(() => localStorage.getItem("erp_refresh_token")), null);
    e2e.stub.control.resume();
  });
});
