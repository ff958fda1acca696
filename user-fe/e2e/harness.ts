// End-to-end harness: the static export served on loopback, the stand-in on the port compiled
// into the export, and Debian's Chromium through playwright-core. One stand-in and one browser
// per test file; a new browser context per test; a page error or console error fails the test.

import assert from "node:assert/strict";
import { after, afterEach, before, beforeEach } from "node:test";
import { chromium, type Browser, type BrowserContext, type Page } from "playwright-core";
import { startStub, type RunningStub } from "../../backend-stub/test/interface-entry";
import { AUTH_TEXTS } from "../features/auth/texts";
import { serveExport } from "./serve-export";

export interface E2e {
  stub: RunningStub;
  origin: string;
  browser: Browser;
  close(): Promise<void>;
}

/** @public The counter search benchmark starts its own suite with it. */
export async function startE2e(): Promise<E2e> {
  const stub = await startStub({ port: 3086 });
  const { server, origin } = await serveExport();
  const browser = await chromium.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
  });
  return {
    stub,
    origin,
    browser,
    async close() {
      await browser.close();
      await new Promise((resolve) => server.close(resolve));
      await stub.close();
    },
  };
}

// A fresh context whose page fails the test on any page error or console error.
export async function openPage(e2e: E2e, ignoreConsole: RegExp[] = []): Promise<{ context: BrowserContext; page: Page; problems: string[] }> {
  const context = await e2e.browser.newContext({ baseURL: e2e.origin });
  const page = await context.newPage();
  const problems: string[] = [];
  page.on("pageerror", (error) => problems.push("pageerror: " + error.message));
  page.on("console", (message) => {
    if (message.type() !== "error") return;
    const text = message.text();
    if (!ignoreConsole.some((pattern) => pattern.test(text))) problems.push("console.error: " + text);
  });
  return { context, page, problems };
}

interface E2eTest {
  e2e: E2e;
  context: BrowserContext;
  page: Page;
}

export interface E2eSuiteOptions {
  // Console errors the file's tests provoke on purpose; any other one fails the test.
  noise?: RegExp[];
  // Receives each test's fresh context and page, before the test and the file's own beforeEach.
  use(test: E2eTest): void;
}

// The hooks every end-to-end file shares. Per file: the stand-in, the export and the browser.
// Before each test: the stand-in back at its seeds, a fresh context and page. After it: the
// stand-in answering again (a test may have stopped it), the context closed, and no page error or
// unexpected console error. Hooks the file registers after this call run after these.
export function useE2eSuite({ noise = [], use }: E2eSuiteOptions): void {
  let e2e: E2e;
  let context: BrowserContext;
  let problems: string[];
  before(async () => {
    e2e = await startE2e();
  });
  after(() => e2e.close());
  beforeEach(async () => {
    e2e.stub.control.reset();
    const opened = await openPage(e2e, noise);
    ({ context, problems } = opened);
    use({ e2e, context, page: opened.page });
  });
  afterEach(async () => {
    e2e.stub.control.resume();
    await context.close();
    assert.deepEqual(problems, []);
  });
}

// Every seeded account of the stand-in has this password.
const SEED_PASSWORD = "senha123";

// Fills the sign-in form already on the page and submits it. Waits for nothing: the caller waits
// for what it expects (the dashboard, a refusal).
export async function submitSignIn(page: Page, email: string, password = SEED_PASSWORD): Promise<void> {
  await page.getByLabel(AUTH_TEXTS.email, { exact: true }).fill(email);
  await page.getByLabel(AUTH_TEXTS.password, { exact: true }).fill(password);
  await page.getByRole("button", { name: AUTH_TEXTS.submitLogin, exact: true }).click();
}

// Signs in through the real sign-in page and waits until the page has left it.
export async function signIn(page: Page, email: string, password = SEED_PASSWORD): Promise<void> {
  await page.goto("/login/");
  await submitSignIn(page, email, password);
  await page.waitForURL((url) => url.pathname !== "/login/");
}

// Makes the browser one of the store's registered computers, the ones allowed to sign operators
// in without the server: the stand-in issues a device credential and the sign-in page keeps it.
export async function registerDevice(e2e: E2e, page: Page): Promise<void> {
  const credential = e2e.stub.control.issueDeviceCredential();
  await page.goto("/login/");
  await page.evaluate((value) => localStorage.setItem("erp_device_credential", value), credential);
}

// Signs in without the sign-in page: the stand-in issues the session and every page of the
// context opens with it already stored, as after a real sign-in.
export async function seedSession(e2e: E2e, context: BrowserContext, email: string): Promise<void> {
  const session = await e2e.stub.control.signIn(email);
  await context.addInitScript((s) => {
    if (localStorage.getItem("erp_token")) return;
    localStorage.setItem("erp_token", s.token);
    localStorage.setItem("erp_user", JSON.stringify(s.user));
    localStorage.setItem("erp_refresh_token", s.refreshToken);
  }, session);
}

// Waits until `condition` holds, looking again every 50 ms, and fails naming what it waited for
// (and what `seen` then reports). The limit is a way out for what never happens, not a measure:
// a busy machine may take its time.
export async function waitUntil(
  what: string,
  condition: () => boolean | Promise<boolean>,
  { timeoutMs = 20_000, seen }: { timeoutMs?: number; seen?: () => unknown } = {},
): Promise<void> {
  const giveUpAt = Date.now() + timeoutMs;
  for (;;) {
    if (await condition()) return;
    if (Date.now() >= giveUpAt) {
      const saw = seen ? `; seen: ${JSON.stringify(await seen())}` : "";
      throw new Error(`gave up after ${timeoutMs / 1000} s waiting for ${what}${saw}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}
