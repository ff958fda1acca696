// The interface's client router inside the real shell, whose asset server answers every unknown
// path with the root page: an unknown path must settle on "not found" instead of reloading, and
// a signed-out visit to a signed-in page must land on the sign-in page.

import { test, after } from "node:test";
import assert from "node:assert/strict";
import { pageDriver } from "./lib/page.mjs";
import { homeTracker, startShell } from "./lib/shell.mjs";

const home = homeTracker(after);

const bodyHas = (text) => `return document.body?.innerText.includes(${JSON.stringify(text)}) ?? false`;

// Where the page stands, for a wait that runs out: its address, whether it loaded, what it
// shows, and what the shell said last (as text: the failure prints it whole).
const whereThePageIs = (shell) => async () => {
  let page;
  try {
    page = await shell.session.execute("return { href: location.href, readyState: document.readyState, text: document.body?.innerText.slice(0, 400) ?? null }");
  } catch (error) {
    page = error.message;
  }
  return `${JSON.stringify(page)}; the shell said: ${shell.errors().slice(-1500)}`;
};

test("an unknown path shows \"Página não encontrada\" and stays put", async () => {
  const shell = await startShell(home());
  try {
    const { session } = shell;
    await session.request("POST", "/url", { url: "balcora://app/nao/existe/?x=1" });
    const seen = whereThePageIs(shell);
    await session.waitFor(bodyHas("Página não encontrada"), { seen });
    // A page that reloaded itself would lose this mark. The link home goes through the same
    // client router, after whatever it did with the unknown path; once the sign-in page it ends
    // on is there (a signed-out visit), a reload would already have come.
    await session.execute("window.__stayed = true");
    assert.equal(await session.execute("return location.pathname"), "/nao/existe/");
    await pageDriver(session).click("a", "Ir para o início", { exact: true });
    await session.waitFor("return location.pathname === '/login/' && !!document.querySelector('#login-email')", { seen });
    assert.equal(await session.execute("return window.__stayed === true"), true, "the page never reloaded");
  } finally {
    await shell.stop();
  }
});

test("a signed-out visit to a signed-in page lands on the sign-in page", async () => {
  const shell = await startShell(home());
  try {
    await shell.session.request("POST", "/url", { url: "balcora://app/financeiro/contas/" });
    await shell.session.waitFor("return location.pathname === '/login/'");
    await shell.session.waitFor("return document.title === 'Entrar · Balcora'");
  } finally {
    await shell.stop();
  }
});

test("a remembered store name with two blanks, a tab and ESC leaves the sign-in page usable", async () => {
  const shell = await startShell(home());
  try {
    const { session } = shell;
    await session.request("POST", "/url", { url: "balcora://app/login/" });
    await session.waitFor("return !!document.querySelector('#login-email')");
    const branding = { storeName: "Loja Demo", tradeName: "Loja Demo Utilidades", displayName: "Loja  Demo\t\u001bCentro", primaryColor: null };
    await session.execute("localStorage.setItem('erp_branding', arguments[0])", JSON.stringify(branding));
    await session.request("POST", "/url", { url: "balcora://app/login/" });
    // WebKit keeps the title with its blanks collapsed (the ESC stays); a page that kept
    // rewriting it would answer no script and fail these waits.
    await session.waitFor("return document.title === 'Entrar · Loja Demo \\u001bCentro · Balcora'");
    const field = await session.request("POST", "/element", { using: "css selector", value: "#login-email" });
    await session.request("POST", `/element/${Object.values(field)[0]}/value`, { text: "caixa@loja.test" });
    await session.waitFor("return document.querySelector('#login-email').value === 'caixa@loja.test'");
  } finally {
    await shell.stop();
  }
});
