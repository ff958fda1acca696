// The back office over a busy shop's year (30,000 sales, 10,000 instalments, 2,000 paid expenses,
// seeded on the stand-in): for the accounts list (its first page and a filter change), the month's
// summary, the income statement of the last twelve months and the sales and margin reports of the
// year, the interface's share from the last answer the page waited on to its rows in the document
// (and from the page's own answer), beside that answer's own time (its resource timing, the
// baseline), and the size of every answer the page waited on: a page of a list must not carry the
// whole year.
//   flock /tmp/balcora-port-3086.lock node --import ./backend-stub/node_modules/tsx/dist/loader.mjs bench/back_office_year.ts [runs] [scale]
// (from the repository root, after the export is built; the export talks to the stand-in on its
// fixed port, hence the lock). scale: the year's sizes multiplied by it (default 1), to prove the
// bench at a small size.

import type { Server } from "node:http";
import { createRequire } from "node:module";
import { loadavg } from "node:os";
import type { Browser, BrowserContext, Page } from "playwright-core";
import { startStub, type RunningStub } from "../backend-stub/src/index";
import { shopDayPlus, shopToday } from "../backend-stub/src/shop-day";
import { BUSY_YEAR, seedYear } from "../backend-stub/src/seeds/year";
import { serveExport } from "../user-fe/e2e/serve-export";
import { DRE_TEXTS } from "../user-fe/features/finance/report-texts";
import { SALE_TEXTS } from "../user-fe/shared/sales/sale-texts";

// The browser driver is the interface's own dependency, installed in user-fe.
const { chromium } = createRequire(new URL("../user-fe/package.json", import.meta.url))("playwright-core") as typeof import("playwright-core");
const RUNS = Number(process.argv[2] ?? 20);
const SCALE = Number(process.argv[3] ?? 1);
if (!Number.isInteger(RUNS) || RUNS < 1 || !(SCALE > 0)) throw new Error("usage: back_office_year.ts [runs] [scale]");
// The first visits compile the page's code; they are made and left out of the figures.
const WARM_UP_RUNS = 2;
const TARGET_MS = 100;
const STEP_TIMEOUT_MS = 60_000;
// Longer than the bench: a token renewed in the middle of a run would add its requests to it.
const ACCESS_TOKEN_TTL_MS = 4 * 60 * 60_000;
const YEAR_FROM = shopDayPlus(-364);
const YEAR_TO = shopToday();
// The year's first day as the accounts list shows it.
const YEAR_FROM_SHOWN = YEAR_FROM.split("-").reverse().join("/");
// The accounts list's chip of the receivables still owed (its rules module needs the interface's
// own module paths, which this loader does not resolve).
const RECEIVABLE_CHIP = "A receber";
const YEAR_PRESET = DRE_TEXTS.presets.find((preset) => preset.months === 12)!.label;
// The preset's first month: eleven before the current one.
const [TO_YEAR, TO_MONTH] = YEAR_TO.split("-").map(Number) as [number, number];
const DRE_FROM = TO_MONTH === 12 ? `${TO_YEAR}-01` : `${TO_YEAR - 1}-${String(TO_MONTH + 1).padStart(2, "0")}`;

// What the page shows once a run's answer is in: rows of its table, none of them a loading line.
// `rowsWithout` when set: no row may contain it (after a filter change the old rows are still
// there until the new answer is rendered, and must not count).
interface Ready {
  selector: string;
  minimum: number;
  rowsWithout?: string;
}

interface Scenario {
  name: string;
  /** The page's answer: its path and query, as a pattern over the request's address. */
  answer: RegExp;
  ready: Ready;
  /** Opens the page in the state the run starts from; the run is the navigation itself when `act` is absent. */
  open: string;
  act?: (page: Page) => Promise<void>;
}

const TABLE_ROWS = "main table tbody tr";
const SCENARIOS: Scenario[] = [
  { name: "accounts list, first page", open: "/financeiro/contas/", answer: /\/finance\/installments\?(?!.*dueTo)/, ready: { selector: TABLE_ROWS, minimum: 1 } },
  {
    name: `accounts list, filter changed to "${RECEIVABLE_CHIP}"`,
    open: "/financeiro/contas/",
    answer: /\/finance\/installments\?(?!.*dueTo)/,
    // The first page of every account is the year's first day; what is still to be received falls due from today on.
    ready: { selector: TABLE_ROWS, minimum: 1, rowsWithout: YEAR_FROM_SHOWN },
    act: (page) => page.getByRole("button", { name: RECEIVABLE_CHIP, exact: true }).click(),
  },
  { name: "month summary", open: "/financeiro/", answer: /\/finance\/(summary|balance-series|expenses-by-category|reconciliation|installments)\?/, ready: { selector: "main svg, main table tbody tr", minimum: 1 } },
  {
    name: "income statement, last 12 months",
    open: "/financeiro/dre/",
    answer: new RegExp(`/finance/reports/dre\\?.*from=${DRE_FROM}(&|$)`),
    ready: { selector: "main table thead th", minimum: 13 },
    act: (page) => page.getByRole("radio", { name: YEAR_PRESET, exact: true }).click(),
  },
  { name: "sales report of the year", open: `/reports/sales/?from=${YEAR_FROM}&to=${YEAR_TO}`, answer: /\/sales\?/, ready: { selector: `main a[aria-label="${SALE_TEXTS.detailIconLabel}"]`, minimum: 1 } },
  { name: "margin report of the year", open: `/reports/margem/?from=${YEAR_FROM}&to=${YEAR_TO}`, answer: /\/reports\/margin\?/, ready: { selector: TABLE_ROWS, minimum: 1 } },
];

// Installed in every document before its scripts: armed with the answer's pattern and what the
// rows look like, it resolves once every answer matching the pattern that the page asked for is in
// and the rows show, with the moment of the commit and the latest answer's end (resource timing).
const PROBE = `window.__yearProbe = {
  arm(answerSource, ready, timeoutMs) {
    const answer = new RegExp(answerSource);
    const apiEntries = () => performance.getEntriesByType("resource").filter((entry) => answer.test(entry.name));
    const shown = () => {
      const rows = [...document.querySelectorAll(ready.selector)];
      if (rows.length < ready.minimum) return false;
      if (document.querySelector('main [role="status"]')) return false;
      if (rows.some((row) => /Carregando/.test(row.textContent))) return false;
      return ready.rowsWithout === undefined || rows.every((row) => !row.textContent.includes(ready.rowsWithout));
    };
    this.result = new Promise((resolve, reject) => {
      let observer;
      let resources;
      const stop = () => { observer?.disconnect(); resources?.disconnect(); clearTimeout(timer); };
      const check = () => {
        const entries = apiEntries();
        if (entries.length === 0 || !shown()) return;
        stop();
        const committed = performance.now();
        // Whatever else the page asked the back-end for and had in before its rows: a second
        // request the rows wait on shows here.
        const before = performance.getEntriesByType("resource").filter((entry) => entry.name.includes("/api/v1/") && entry.responseEnd <= committed);
        const last = before.reduce((latest, entry) => (latest === null || entry.responseEnd > latest.responseEnd ? entry : latest), null);
        resolve({
          committed,
          lastEnd: last === null ? committed : last.responseEnd,
          lastUrl: last === null ? "" : last.name,
          answerEnd: Math.max(...entries.map((entry) => entry.responseEnd)),
          answerMs: Math.max(...entries.map((entry) => entry.responseEnd - entry.startTime)),
          urls: entries.map((entry) => entry.name),
        });
      };
      const start = () => {
        observer = new MutationObserver(check);
        observer.observe(document.documentElement, { subtree: true, childList: true, characterData: true });
        resources = new PerformanceObserver(check);
        resources.observe({ type: "resource" });
        check();
      };
      const timer = setTimeout(() => { stop(); reject(new Error("the page never showed its rows")); }, timeoutMs);
      if (document.documentElement) start(); else addEventListener("DOMContentLoaded", start, { once: true });
    });
  },
};
const armed = sessionStorage.getItem("year-probe");
if (armed !== null) { sessionStorage.removeItem("year-probe"); const a = JSON.parse(armed); window.__yearProbe.arm(a.answer, a.ready, a.timeoutMs); }`;

interface Seen {
  committed: number;
  lastEnd: number;
  lastUrl: string;
  answerEnd: number;
  answerMs: number;
  urls: string[];
}

const sorted = (values: number[]) => [...values].sort((a, b) => a - b);
const percentile = (values: number[], p: number) => sorted(values)[Math.min(values.length - 1, Math.ceil((p / 100) * values.length) - 1)]!;
const size = (bytes: number) => (bytes < 1024 ? `${bytes} bytes` : (bytes / 1024).toFixed(1) + " KB");

// The answers' bodies as they arrived, by address, read from the browser's side of the wire.
function answerSizes(page: Page, apiOrigin: string): Map<string, number> {
  const sizes = new Map<string, number>();
  page.on("response", (response) => {
    if (!response.url().startsWith(apiOrigin) || response.request().method() !== "GET") return;
    response.body().then((body) => sizes.set(response.url(), body.length), () => {});
  });
  return sizes;
}

async function measure(page: Page, scenario: Scenario, origin: string, sizes: Map<string, number>) {
  const armWith = { answer: scenario.answer.source, ready: scenario.ready, timeoutMs: STEP_TIMEOUT_MS };
  const shares: number[] = [];
  const afterLast: number[] = [];
  const lastUrls = new Set<string>();
  const answers: number[] = [];
  const urls = new Set<string>();
  for (let run = 0; run < WARM_UP_RUNS + RUNS; run += 1) {
    if (scenario.act) {
      await page.goto(origin + scenario.open, { timeout: STEP_TIMEOUT_MS });
      // The page as it was before the change: settled, its own rows in, none of them the new ones.
      await page.waitForFunction(
        ([selector, minimum]) => {
          const rows = [...document.querySelectorAll(selector)];
          return document.querySelector('main [role="status"]') === null && rows.length >= minimum && rows.every((row) => !/Carregando/.test(row.textContent!));
        },
        [TABLE_ROWS, 1] as const,
        { timeout: STEP_TIMEOUT_MS },
      );
      await page.evaluate(() => performance.clearResourceTimings());
      if (scenario.ready.rowsWithout !== undefined) {
        const early = await page.evaluate(([selector, text]) => [...document.querySelectorAll(selector)].every((row) => !row.textContent!.includes(text)), [scenario.ready.selector, scenario.ready.rowsWithout] as const);
        if (early) throw new Error(`${scenario.name}: the rows before the change already look like the answer's`);
      }
      await page.evaluate(([answer, ready, timeoutMs]) => (window as unknown as { __yearProbe: { arm(...args: unknown[]): void } }).__yearProbe.arm(answer, ready, timeoutMs), [armWith.answer, armWith.ready, armWith.timeoutMs] as const);
      await scenario.act(page);
    } else {
      await page.evaluate((armed) => sessionStorage.setItem("year-probe", JSON.stringify(armed)), armWith);
      await page.goto(origin + scenario.open, { timeout: STEP_TIMEOUT_MS });
    }
    // The probe rejects on its own after STEP_TIMEOUT_MS: this wait has its limit there.
    const seen = (await page.evaluate(() => {
      const probe = (window as unknown as { __yearProbe?: { result?: Promise<unknown> } }).__yearProbe;
      if (!probe?.result) throw new Error("the probe was not armed in this document");
      return probe.result;
    })) as Seen;
    if (run < WARM_UP_RUNS) continue;
    shares.push(seen.committed - seen.answerEnd);
    afterLast.push(seen.committed - seen.lastEnd);
    lastUrls.add(new URL(seen.lastUrl || "http://none/").pathname);
    answers.push(seen.answerMs);
    for (const url of seen.urls) urls.add(url);
  }
  // The body sizes are read as they come; those of the last run's answers are in by now or soon.
  const giveUpAt = Date.now() + STEP_TIMEOUT_MS;
  while ([...urls].some((url) => !sizes.has(url)) && Date.now() < giveUpAt) await new Promise((resolve) => setTimeout(resolve, 20));
  return { shares, afterLast, lastUrls: [...lastUrls], answers, urls: [...urls] };
}

async function main(): Promise<void> {
  let stub: RunningStub | undefined;
  let site: Server | undefined;
  let browser: Browser | undefined;
  try {
    stub = await startStub({ port: 3086, accessTokenTtlMs: ACCESS_TOKEN_TTL_MS });
    const sizes = { sales: Math.round(BUSY_YEAR.sales * SCALE), instalments: Math.round(BUSY_YEAR.instalments * SCALE), entries: Math.round(BUSY_YEAR.entries * SCALE) };
    seedYear(stub.state, sizes);
    const exported = await serveExport();
    site = exported.server;
    browser = await chromium.launch({ executablePath: "/usr/bin/chromium", headless: true, args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"] });
    const context: BrowserContext = await browser.newContext();
    const session = await stub.control.signIn("admin@loja.test");
    await context.addInitScript((s) => {
      if (localStorage.getItem("erp_token")) return;
      localStorage.setItem("erp_token", s.token);
      localStorage.setItem("erp_user", JSON.stringify(s.user));
      localStorage.setItem("erp_refresh_token", s.refreshToken);
      // The billing first steps would cover the accounts list.
      localStorage.setItem("billing-onboarding-hidden:store-1", "1");
    }, session);
    await context.addInitScript(PROBE);
    const page = await context.newPage();
    const apiOrigin = new URL(stub.url).origin;
    const answerBytes = answerSizes(page, apiOrigin);
    await page.goto(exported.origin + "/dashboard/", { timeout: STEP_TIMEOUT_MS });

    console.log(`back office over a year of ${sizes.sales.toLocaleString("en")} sales, ${sizes.instalments.toLocaleString("en")} instalments and ${sizes.entries.toLocaleString("en")} paid expenses (${YEAR_FROM} to ${YEAR_TO}), ${RUNS} runs after ${WARM_UP_RUNS} to warm up, in Chromium:`);
    for (const scenario of SCENARIOS) {
      const { shares, afterLast, lastUrls, answers, urls } = await measure(page, scenario, exported.origin, answerBytes);
      // The target is the interface's share: from the last answer the rows waited on. A page's
      // own answer can come before others it also needs, whose round trips are the server's time.
      const p95 = percentile(afterLast, 95);
      console.log(`  ${scenario.name} (load average ${loadavg()[0].toFixed(1)}):`);
      console.log(`    the interface's share, from the last answer of any request before the rows (${lastUrls.join(", ")}) to the rows in the document: median ${percentile(afterLast, 50).toFixed(1)} ms, p95 ${p95.toFixed(1)} ms (target under ${TARGET_MS} ms: ${p95 < TARGET_MS ? "met" : "NOT met"})`);
      console.log(`    from the page's own answer to the rows: median ${percentile(shares, 50).toFixed(1)} ms, p95 ${percentile(shares, 95).toFixed(1)} ms`);
      console.log(`    the answer itself (resource timing, baseline): median ${percentile(answers, 50).toFixed(1)} ms, p95 ${percentile(answers, 95).toFixed(1)} ms`);
      for (const url of urls) {
        const bytes = answerBytes.get(url);
        console.log(`    answer ${url.slice(apiOrigin.length)}: ${bytes === undefined ? "size not read" : size(bytes)}`);
      }
    }
  } finally {
    await browser?.close();
    if (site) await new Promise((resolve) => site!.close(resolve));
    await stub?.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
