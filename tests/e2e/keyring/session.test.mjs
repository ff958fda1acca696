// Signing in inside the real shell: the session survives a restart, and the refresh token is
// kept in the Secret Service, never in the page's storage. Runs under
// tests/integration/secret_service/run-with-keyring (see tests/e2e/CMakeLists.txt), with the
// stand-in back-end on the port the export was built for.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { identifier, makeHome, startShell } from "../lib/shell.mjs";
import { startStandInProcess } from "../lib/stand-in-process.mjs";

let stub;

before(async () => {
  stub = await startStandInProcess();
});
after(() => stub?.kill("SIGTERM"));

// Types into a field and presses nothing else, the way a person would.
async function type(session, css, text) {
  const element = await session.request("POST", "/element", { using: "css selector", value: css });
  const id = Object.values(element)[0];
  await session.request("POST", `/element/${id}/value`, { text });
  return id;
}

const home = makeHome();
after(() => home.remove());

const signedInName = `return document.querySelector('[data-testid="signed-in"]')?.textContent ?? ""`;

test("a user signed in inside the shell is still signed in after a restart", async () => {
  let shell = await startShell(home);
  try {
    const { session } = shell;
    await session.request("POST", "/url", { url: "balcora://app/login/" });
    await session.waitFor("return !!document.querySelector('#login-email')");
    await type(session, "#login-email", "caixa@loja.test");
    await type(session, "#login-password", "senha123");
    const submit = await session.request("POST", "/element", { using: "css selector", value: "button[type=submit]" });
    await session.request("POST", `/element/${Object.values(submit)[0]}/click`, {});
    await session.waitFor(`${signedInName}.includes("Carla Dias")`);
    const storage = await session.execute("return Object.keys(localStorage)");
    assert.ok(!storage.some((key) => key.includes("refresh")), `no refresh token in the page's storage: ${storage}`);
  } finally {
    await shell.stop();
  }

  const kept = execFileSync("secret-tool", ["lookup", "service", identifier, "user", "refresh_token"], {
    env: { ...process.env, ...home.env },
  }).toString();
  assert.ok(kept.length > 10, "the refresh token is in the Secret Service");

  shell = await startShell(home);
  try {
    await shell.session.request("POST", "/url", { url: "balcora://app/" });
    await shell.session.waitFor(`${signedInName}.includes("Carla Dias")`);
  } finally {
    await shell.stop();
  }
});

test("a store and a customer named with two blanks, a tab and ESC open their pages", async () => {
  const storeName = "Loja  Demo\t\u001bCentro";
  const customerName = "Maria  Silva\t\u001bCosta";
  // The stand-in refuses such names now, as the server does; a server may still hold them from
  // before, so this stand-in starts with them stored.
  const customer = { id: "cust-1" };
  stub.kill("SIGTERM");
  await new Promise((resolveExit) => (stub.exitCode !== null ? resolveExit() : stub.once("exit", resolveExit)));
  stub = await startStandInProcess(3086, {
    script: "../tests/e2e/lib/stand-in-with-names.mts",
    args: [storeName, customer.id, customerName],
  });
  // WebKit keeps a title with its blanks collapsed; a page that kept rewriting it would answer no
  // script, and every wait below would run into its limit.
  const kept = (title) => title.replace(/[\t\n\f\r ]+/g, " ");
  const ownHome = makeHome();
  const shell = await startShell(ownHome);
  try {
    const { session } = shell;
    const titled = (title) => session.waitFor(`return document.title === ${JSON.stringify(kept(title))}`);
    await session.request("POST", "/url", { url: "balcora://app/login/" });
    await session.waitFor("return !!document.querySelector('#login-email')");
    await type(session, "#login-email", "admin@loja.test");
    await type(session, "#login-password", "senha123");
    const submit = await session.request("POST", "/element", { using: "css selector", value: "button[type=submit]" });
    await session.request("POST", `/element/${Object.values(submit)[0]}/click`, {});
    await titled(`Dashboard · ${storeName} · Balcora`);
    await session.request("POST", "/url", { url: `balcora://app/customers/view/?id=${customer.id}` });
    await titled(`${customerName} · ${storeName} · Balcora`);
    await session.waitFor(`return document.querySelector("h1")?.textContent === ${JSON.stringify(customerName)}`);
  } finally {
    await shell.stop();
    ownHome.remove();
  }
});
