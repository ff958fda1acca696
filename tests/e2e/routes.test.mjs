// The interface's client router inside the real shell, whose asset server answers every unknown
// path with the root page: an unknown path must settle on "not found" instead of reloading, and
// a signed-out visit to a signed-in page must land on the sign-in page.

import { test, after } from "node:test";
import assert from "node:assert/strict";
import { homeTracker, startShell } from "./lib/shell.mjs";

const home = homeTracker(after);

const bodyHas = (text) => `return document.body?.innerText.includes(${JSON.stringify(text)}) ?? false`;

test("an unknown path shows \"Página não encontrada\" and stays put", async () => {
  const shell = await startShell(home());
  try {
    const { session } = shell;
    await session.request("POST", "/url", { url: "balcora://app/nao/existe/?x=1" });
    await session.waitFor(bodyHas("Página não encontrada"));
    // A page that reloaded itself would lose this mark.
    await session.execute("window.__stayed = true");
    await session.evaluate("await new Promise((resolve) => setTimeout(resolve, 1500)); return true;");
    assert.equal(await session.execute("return window.__stayed === true"), true);
    assert.equal(await session.execute("return location.pathname"), "/nao/existe/");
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
