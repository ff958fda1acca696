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
