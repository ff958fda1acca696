// What a real-page test file shares: the stand-in back-end (allowing the page's mapped origin),
// then the executable under Wine with its web view in a real Chromium page, both started before
// the file's tests and stopped after them. A page error or console error fails the file, and so
// does a request of the page that the shell's handler left unanswered.
// Call realPageSuite() at the top of the file: it registers the file's before and after hooks.

import { after, before } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readFileSync, readdirSync } from "node:fs";
import { join, resolve } from "node:path";
import { startStandInProcess } from "../../e2e/lib/stand-in-process.mjs";
import { startRealPage } from "./harness.mjs";
import { PAGE_ORIGIN } from "./origin-map.mjs";

const root = resolve(new URL("../../..", import.meta.url).pathname);
const identifier = JSON.parse(readFileSync(join(root, "context", "app.json"), "utf8")).identifier;

// `env`: what the executable runs with beside the harness's own (a test seam of the shell, say).
export function realPageSuite({ noise = [], env = {} } = {}) {
  const suite = {
    harness: null,
    problems: [],
    // The page the shell's web view shows now.
    get page() {
      return suite.harness.page;
    },
  };
  let stub;
  before(async () => {
    const program = process.env.BALCORA_REAL_PAGE_PROGRAM;
    assert.ok(program && process.env.WINEPREFIX, "run under run-under-wine and run-real-page-test");
    // The page's origin is the harness's https one: the stand-in answers it as it answers the shell's.
    process.env.BALCORA_STUB_CORS_ORIGINS = PAGE_ORIGIN;
    stub = await startStandInProcess();
    suite.harness = await startRealPage({ program, env, log: (line) => suite.problems.push(line) });
    suite.harness.context.on("weberror", (error) => suite.problems.push("pageerror: " + error.error().message));
    suite.harness.context.on("console", (message) => {
      if (message.type() !== "error") return;
      const text = message.text();
      if (!noise.some((pattern) => pattern.test(text))) suite.problems.push("console.error: " + text);
    });
  });
  after(async () => {
    const ended = await suite.harness?.close();
    stub?.kill("SIGTERM");
    assert.deepEqual(suite.problems, []);
    const unanswered = suite.harness?.seen.requests.filter((request) => request.status === null) ?? [];
    assert.deepEqual(unanswered, [], "the shell's handler answered every request of the page");
    assert.deepEqual(ended, { code: 0, signal: null }, `the executable ended otherwise: ${suite.harness?.shellErrors()}`);
  });
  return suite;
}

// The application's roaming folder in the prefix (settings.json, the window's placement).
export function roamingFolder() {
  const users = join(process.env.WINEPREFIX, "drive_c", "users");
  for (const user of readdirSync(users)) {
    const folder = join(users, user, "AppData", "Roaming", identifier);
    if (existsSync(folder)) return folder;
  }
  return null;
}

// Signs in through the real sign-in page and waits until the page has left it.
export async function signIn(page, email, password = "senha123") {
  await page.waitForURL((url) => url.pathname.startsWith("/login"));
  await page.locator("#login-email").fill(email);
  await page.locator("#login-password").fill(password);
  await page.locator("button[type=submit]").click();
  await page.waitForURL((url) => !url.pathname.startsWith("/login"));
}

// The page's calls to the shell, decoded, as the shell's web view received them.
export const calls = (harness, command) =>
  harness.seen.messages.map((message) => ({ source: message.source, ...JSON.parse(message.json) })).filter((call) => call.cmd === command);
