// Signing in inside the real shell beside a GNOME Keyring whose login keyring is locked, as on a
// desktop that did not unlock it at log-in: keeping the session's refresh token makes the keyring
// put up its own password prompt on the display. The sign-in must not wait
// on it: the dashboard opens with the prompt still up, the window answers throughout, and the
// notice that the session was not kept comes once the prompt is dismissed, or once the shell's
// bound on the call runs out with nobody answering it; the log says why.
//
// Runs under Xvfb on a private session bus (see tests/e2e/CMakeLists.txt), where D-Bus starts
// the keyring's prompter on demand; the keyring daemon and the stand-in back-end are started here.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { homeTracker, startShell } from "../lib/shell.mjs";
import { startStandInProcess } from "../lib/stand-in-process.mjs";
import { commandName, killPid } from "../lib/processes.mjs";
import { pageDriver } from "../lib/page.mjs";
import { scaled } from "../lib/limits.mjs";
import { waitUntil } from "../lib/wait.mjs";

const OVERDUE = "The credential store did not answer within 30 seconds";
// The start of the notice that the session may have to be made again (features/auth/texts.ts).
const NOT_KEPT = "cofre de senhas do computador";
// The shell answers a secret call within 30 seconds; this limit only ends a broken run.
const NOTICE_LIMIT_MS = 120_000;

let stub;
let keyring;
let keyringHome;

const busCall = (...args) => {
  try {
    return execFileSync("dbus-send", ["--session", "--print-reply=literal", "--reply-timeout=2000", ...args], { encoding: "utf8" });
  } catch {
    return "";
  }
};

const ownsName = () => busCall("--dest=org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.freedesktop.secrets").includes("true");
const defaultLocked = () =>
  busCall("--dest=org.freedesktop.secrets", "/org/freedesktop/secrets/aliases/default", "org.freedesktop.DBus.Properties.Get", "string:org.freedesktop.Secret.Collection", "string:Locked");

function startKeyring(args, password) {
  const env = { ...process.env, HOME: keyringHome, XDG_DATA_HOME: join(keyringHome, "data"), XDG_CONFIG_HOME: join(keyringHome, "config"), XDG_CACHE_HOME: join(keyringHome, "cache") };
  const daemon = spawn("gnome-keyring-daemon", ["--foreground", "--components=secrets", ...args], { stdio: ["pipe", "ignore", "inherit"], env });
  if (password !== undefined) daemon.stdin.end(password);
  else daemon.stdin.end();
  return daemon;
}

before(async () => {
  keyringHome = mkdtempSync(join(tmpdir(), "balcora-prompting-keyring-"));
  for (const folder of ["data", "config", "cache"]) mkdirSync(join(keyringHome, folder));
  // A login keyring made once with a password, then the daemon started again without it: the
  // keyring is there and locked, and the first write asks for its password.
  const maker = startKeyring(["--unlock"], "balcora-locked-keyring");
  await waitUntil("the login keyring made", () => ownsName() && defaultLocked().includes("false"));
  maker.kill("SIGTERM");
  await new Promise((resolve) => (maker.exitCode !== null ? resolve() : maker.once("exit", resolve)));
  await waitUntil("the first keyring daemon gone from the bus", () => !ownsName());
  keyring = startKeyring([]);
  await waitUntil("the locked keyring on the bus", () => ownsName() && defaultLocked().includes("true"));
  stub = await startStandInProcess();
});
after(() => {
  stub?.kill("SIGTERM");
  keyring?.kill("SIGTERM");
  if (keyringHome) rmSync(keyringHome, { recursive: true, force: true });
});

const newHome = homeTracker(after);

// The keyring's prompter on this test's own session bus (others may run elsewhere on the machine).
function prompters() {
  const bus = process.env.DBUS_SESSION_BUS_ADDRESS;
  return readdirSync("/proc")
    .filter((entry) => /^\d+$/.test(entry))
    .map(Number)
    .filter((pid) => {
      if (commandName(pid) !== "gcr-prompter") return false;
      try {
        return readFileSync(`/proc/${pid}/environ`, "utf8").split("\0").includes(`DBUS_SESSION_BUS_ADDRESS=${bus}`);
      } catch {
        return false;
      }
    });
}

const hasNotice = (session) => session.execute(`return document.body.innerText.includes(${JSON.stringify(NOT_KEPT)})`);

// The prompt is dismissed by ending its prompter, as closing its window does; or left alone.
const ENDINGS = [
  ["is dismissed", true, "secure_set of refresh_token failed: "],
  ["runs out with nobody answering", false, `secure_set of refresh_token failed: ${OVERDUE}`],
];

for (const [ending, dismiss, logged] of ENDINGS) {
  test(`with the keyring's prompt up the dashboard opens at once; the notice comes once the prompt ${ending}`, { timeout: scaled(180_000) }, async () => {
    const home = newHome();
    const shell = await startShell(home);
    try {
      const { session } = shell;
      await session.request("POST", "/url", { url: "balcora://app/login/" });
      await pageDriver(session).signIn("caixa@loja.test");

      await session.waitFor(`return document.querySelector('[data-testid="signed-in"]')?.textContent.includes("Carla Dias") && location.pathname.startsWith("/dashboard")`);
      await waitUntil("the keyring's prompt on the display", () => prompters().length > 0, { timeoutMs: 30_000, seen: () => home.readLog().slice(-800) });
      assert.equal(await hasNotice(session), false, "no notice while the prompt is up");
      assert.ok(!home.readLog().includes("secure_set of refresh_token failed"), "signed in before keeping the session ended");

      if (dismiss) for (const pid of prompters()) killPid(pid, "SIGTERM");
      // The window answers while the prompt is up: every check here runs a script in it.
      await session.waitFor(`return document.body.innerText.includes(${JSON.stringify(NOT_KEPT)})`, { timeoutMs: NOTICE_LIMIT_MS });
      await waitUntil("the log's line on the refresh token", () => home.readLog().includes(logged), { seen: () => home.readLog() });
      const storage = await session.execute("return Object.keys(localStorage)");
      assert.ok(storage.includes("erp_token"), `signed in: ${storage}`);
      assert.ok(!storage.some((key) => key.includes("refresh")), `no refresh token in the page's storage: ${storage}`);
    } finally {
      for (const pid of prompters()) killPid(pid, "SIGTERM");
      await shell.stop();
    }
  });
}
