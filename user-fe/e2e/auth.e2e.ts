import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { Page } from "playwright-core";
import { AUTH_TEXTS as T } from "../features/auth/texts";
import { submitSignIn, useE2eSuite, type E2e } from "./harness";

let e2e: E2e;
let page: Page;

// The browser reports refused requests (a 401 of a wrong password, a dropped connection) as
// console errors of its own; those are expected here, anything else is a fault.
const EXPECTED_NETWORK_NOISE = [/Failed to load resource/, /net::ERR_/];

useE2eSuite({ noise: EXPECTED_NETWORK_NOISE, use: (test) => ({ e2e, page } = test) });

describe("sign-in", () => {
  for (const [email, name] of [["admin@loja.test", "Ana Souza"], ["gerente@loja.test", "Gabriel Lima"], ["caixa@loja.test", "Carla Dias"]]) {
    it(`signs ${email} in and lands on the dashboard`, async () => {
      await page.goto("/login/");
      await submitSignIn(page, email);
      await page.getByTestId("signed-in").getByText(name).waitFor();
      assert.equal(new URL(page.url()).pathname, "/dashboard/");
      assert.ok(await page.evaluate(() => localStorage.getItem("erp_refresh_token")));
    });
  }

  it("a wrong password shows the refusal", async () => {
    await page.goto("/login/");
    await submitSignIn(page, "caixa@loja.test", "errada");
    await page.getByRole("alert").getByText(T.wrongCredentials).waitFor();
  });

  it("reload stays signed in; an expired access token is refreshed silently", async () => {
    await page.goto("/login/");
    await submitSignIn(page, "gerente@loja.test");
    await page.getByTestId("signed-in").waitFor();
    await page.reload();
    await page.getByTestId("signed-in").waitFor();
    // The page's own requests may still be out on a loaded machine: expired under them, the page
    // being left would refresh the session too, and its answer, lost with the page, would leave
    // the next load a refresh token already used. Leaving the page first makes the next load the
    // only one to find the access token expired.
    const address = page.url();
    await page.goto("about:blank");
    e2e.stub.control.expireAllAccessTokens();
    await page.goto(address);
    await page.getByTestId("signed-in").waitFor();
    assert.equal(e2e.stub.control.requestCount("/auth/refresh", "POST"), 1);
  });

  it("an expired refresh token sends the user to /login and back afterwards", async () => {
    await page.goto("/login/");
    await submitSignIn(page, "admin@loja.test");
    await page.getByTestId("signed-in").waitFor();
    // The dashboard's own requests may still be out on a loaded machine; expired under them, the
    // session would end on the dashboard, which then is the page to go back to. Leaving the app
    // first makes the next page the one that finds the session over.
    await page.goto("about:blank");
    e2e.stub.control.expireAllAccessTokens();
    e2e.stub.control.revokeRefreshTokens();
    await page.goto("/sales/?relatorio=semana");
    await page.getByText(T.sessionExpired).waitFor();
    assert.equal(new URL(page.url()).pathname, "/login/");
    await submitSignIn(page, "admin@loja.test");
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
    await submitSignIn(page, "caixa@loja.test", "Nova#Senha1");
    await page.getByTestId("signed-in").waitFor();
  });

  it("logout works with the stand-in stopped", async () => {
    await page.goto("/login/");
    await submitSignIn(page, "caixa@loja.test");
    await page.getByTestId("signed-in").waitFor();
    e2e.stub.control.stopResponding();
    await page.getByRole("button", { name: T.signOut }).click();
    await page.waitForURL("**/login/");
    assert.equal(await page.evaluate(() => localStorage.getItem("erp_token")), null);
    assert.equal(await page.evaluate(() => localStorage.getItem("erp_refresh_token")), null);
    e2e.stub.control.resume();
  });
});
