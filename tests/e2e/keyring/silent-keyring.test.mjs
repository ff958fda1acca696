// Signing in inside the real shell while the Secret Service takes every request and never
// answers, as a keyring stuck behind a prompt nobody sees does. The window must go on answering,
// each secret call must end within the shell's bound, and the sign-in must not wait on the store:
// the dashboard opens at once, the notice comes once keeping the session has failed, and the log
// says why. Runs on a private session bus where silent_secret_service
// owns the Secret Service's name (see tests/e2e/CMakeLists.txt), with the stand-in back-end on the
// port the export was built for.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { scaled } from "../lib/limits.mjs";
import { homeTracker, startShell } from "../lib/shell.mjs";
import { startStandInProcess } from "../lib/stand-in-process.mjs";

const OVERDUE = "The credential store did not answer within 30 seconds";
// The start of the notice that the session may have to be made again (features/auth/texts.ts).
const NOT_KEPT = "cofre de senhas do computador";
// The shell answers a secret call within 30 seconds; these limits only end a broken run.
const SECRET_CALL_LIMIT_MS = 90_000;
const SIGN_IN_LIMIT_MS = 150_000;

let stub;
let silentService;

function startSilentService() {
  const binary = process.env.BALCORA_SILENT_SECRET_SERVICE;
  if (!binary) throw new Error("BALCORA_SILENT_SECRET_SERVICE is not set");
  const child = spawn(binary, [], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    const limit = setTimeout(() => reject(new Error("the silent Secret Service did not start")), scaled(20_000));
    child.stdout.on("data", (chunk) => {
      if (!String(chunk).includes("ready")) return;
      clearTimeout(limit);
      resolve(child);
    });
    child.once("exit", (code) => {
      clearTimeout(limit);
      reject(new Error(`the silent Secret Service ended with ${code}`));
    });
  });
}

before(async () => {
  silentService = await startSilentService();
  stub = await startStandInProcess();
});
after(() => {
  stub?.kill("SIGTERM");
  silentService?.kill("SIGTERM");
});

const newHome = homeTracker(after);

const logLine = (command, key) =>
  `[WARN][vendalume_desktop::secure_storage] ${command} of ${key} failed: ${OVERDUE}`;

async function type(session, css, text) {
  const element = await session.request("POST", "/element", { using: "css selector", value: css });
  await session.request("POST", `/element/${Object.values(element)[0]}/value`, { text });
}

test("a secret call the service never answers leaves the window answering and ends within its bound", async () => {
  const home = newHome();
  const shell = await startShell(home);
  try {
    const { session } = shell;
    await session.execute(`window.__secret = { settled: false };
      window.__BALCORA__.invoke("secure_get", { key: "device_credential" }).then(
        (value) => (window.__secret.settled = { value }),
        (error) => (window.__secret.settled = { error: String(error) }));
      return true;`);
    // A window whose loop waited on the service would run no script until the call had ended.
    assert.equal(await session.execute(`return window.__secret.settled === false`), true);

    const settled = await session.waitFor(`return window.__secret.settled`, { timeoutMs: SECRET_CALL_LIMIT_MS });
    assert.deepEqual(settled, { error: OVERDUE });
    assert.ok(home.readLog().includes(logLine("secure_get", "device_credential")), home.readLog());
  } finally {
    await shell.stop();
  }
});

test("the sign-in opens the dashboard without waiting on the store, says once keeping failed that the session was not kept, and the log tells why", async () => {
  const home = newHome();
  const shell = await startShell(home);
  try {
    const { session } = shell;
    await session.request("POST", "/url", { url: "balcora://app/login/" });
    await session.waitFor("return !!document.querySelector('#login-email')");
    await type(session, "#login-email", "caixa@loja.test");
    await type(session, "#login-password", "senha123");
    const submit = await session.request("POST", "/element", { using: "css selector", value: "button[type=submit]" });
    await session.request("POST", `/element/${Object.values(submit)[0]}/click`, {});

    // The dashboard opens while the store is still silent: before the shell has given up on the
    // refresh token (its bound is 30 seconds), and before the notice that it could not be kept.
    await session.waitFor(`return document.querySelector('[data-testid="signed-in"]')?.textContent.includes("Carla Dias") && location.pathname.startsWith("/dashboard")`);
    assert.ok(!home.readLog().includes(logLine("secure_set", "refresh_token")), "signed in before the store's answer was given up");
    assert.equal(await session.execute(`return document.body.innerText.includes(${JSON.stringify(NOT_KEPT)})`), false, "no notice before the keeping has failed");

    // The window answers throughout; the notice comes once the keeping has failed.
    await session.waitFor(`return document.body.innerText.includes(${JSON.stringify(NOT_KEPT)})`, {
      timeoutMs: SIGN_IN_LIMIT_MS,
    });
    const storage = await session.execute("return Object.keys(localStorage)");
    assert.ok(storage.includes("erp_token"), `signed in: ${storage}`);
    assert.ok(!storage.some((key) => key.includes("refresh")), `no refresh token in the page's storage: ${storage}`);
    const log = home.readLog();
    assert.ok(log.includes(logLine("secure_get", "device_credential")), log);
    assert.ok(log.includes(logLine("secure_set", "refresh_token")), log);
  } finally {
    await shell.stop();
  }
});
