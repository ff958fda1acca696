// Search as you type at the counter over the catalogue served by the stand-in, at each catalogue
// size in turn (50,000, 100,000 and 200,000 products by default): the time from the last key to the
// grid showing the answer, split into what the request itself takes (the baseline, measured in the
// page by the browser's resource timing and again bare from Node) and what the interface adds on
// top of its 250 ms typing pause.
//   flock /tmp/balcora-port-3086.lock node --import ./backend-stub/node_modules/tsx/dist/loader.mjs bench/pos_search.ts [runs] [sizes]
// sizes: catalogue sizes separated by commas, each larger than the one before (the catalogue grows).
// (from the repository root, after `npx next build` in user-fe; the export talks to the stand-in on
// its fixed port, hence the lock)

import { loadavg } from "node:os";
import type { Locator, Page } from "playwright-core";
import { openPage, startE2e, type E2e } from "../user-fe/e2e/harness";
import { AUTH_TEXTS } from "../user-fe/features/auth/texts";
import { POS_TEXTS } from "../user-fe/features/pos/texts";
import { keepSession } from "./kept-session";
import { appendAll, benchCatalogue as catalogue } from "./bench-catalogue";

// A p95 of 30 runs is their second slowest: one stall of the machine moved it by several ms from
// one run of the bench to the next, so the figures are taken over more.
const RUNS = Number(process.argv[2] ?? 100);
// The first searches also compile the page's code for an answer (the best sellers' first render
// does only part of it); they are made, and left out of the figures.
const WARM_UP_RUNS = 5;
const CATALOGUE_SIZES = (process.argv[3] ?? "50000,100000,200000").split(",").map(Number);
if (CATALOGUE_SIZES.some((size, index) => !Number.isInteger(size) || size < 1 || (index > 0 && size <= CATALOGUE_SIZES[index - 1]!))) {
  throw new Error(`catalogue sizes must be whole numbers, each larger than the one before, got "${process.argv[3]}"`);
}
const TYPING_PAUSE_MS = 250;
const ANSWER_TIMEOUT_MS = 10_000;
// Each run starts from the best sellers, whose first tile none of these answers begins with, so the
// answer always changes the grid.
const QUERIES = ["lampada 8", "parafuso 12", "cafe 500", "arruela 3/8", "modelo 4999", "tomada aa", "fita 1 kg", "bn-0123"];

// The page's own search request for a text, as the interface builds it.
const searchPath = (query: string) => "/pos/products?search=" + encodeURIComponent(query);

// Installed in the page as text: the loader's helpers for named functions do not exist there.
// `arm` returns nothing on purpose: a promise handed back by page.evaluate would be awaited there,
// before a single key is typed. The render counts when the grid holds the answer's first tile AND
// this query's request is answered (a partial query's answer may start with the same tile); the
// paint, at the first task after the next frame.
const PROBE = `window.__searchProbe = {
  arm(path, firstName, resultsLabel, noProducts, timeoutMs) {
    const probe = this;
    probe.keyAt = null;
    probe.result = new Promise((resolve, reject) => {
      addEventListener("keydown", () => { probe.keyAt = performance.now(); }, { capture: true, once: true });
      const answered = () => performance.getEntriesByType("resource").find((entry) => entry.name.includes(path));
      const shown = () => {
        const grid = document.querySelector('section[aria-label="' + resultsLabel + '"]');
        if (!grid) return false;
        if (firstName === null) return grid.textContent.includes(noProducts);
        const first = grid.querySelector("button span");
        return first !== null && first.textContent === firstName;
      };
      const stop = () => { observer.disconnect(); resources.disconnect(); clearTimeout(timer); };
      const check = () => {
        const entry = answered();
        if (!entry || !shown()) return;
        stop();
        const committed = performance.now();
        const searches = performance.getEntriesByType("resource").filter((other) => other.name.includes("/pos/products?search=")).length;
        requestAnimationFrame(() => setTimeout(() => resolve({
          committed, painted: performance.now(), start: entry.startTime, end: entry.responseEnd, searches, url: entry.name,
        }), 0));
      };
      const observer = new MutationObserver(check);
      observer.observe(document.body, { subtree: true, childList: true, characterData: true });
      // Should the entry be listed only after the commit, the check runs again when it arrives.
      const resources = new PerformanceObserver(check);
      resources.observe({ type: "resource" });
      const timer = setTimeout(() => { stop(); reject(new Error("the grid never showed the answer")); }, timeoutMs);
    });
  },
};`;

// The floor under the interface's share: the same pause and request made bare in the same page,
// without the interface (a timer of the pause, then fetch and parse the very request the page
// sent). What it takes beyond the pause and its own resource timing is the browser's and the
// machine's, and any page pays it. Its resource entry may be listed after the parse: waited for.
const BARE = `window.__bareSearch = async (url, token, pauseMs, timeoutMs) => {
  performance.clearResourceTimings();
  const typed = performance.now();
  await new Promise((resolve) => setTimeout(resolve, pauseMs));
  const response = await fetch(url, { headers: { Authorization: "Bearer " + token, "Content-Type": "application/json" } });
  await response.json();
  const parsed = performance.now();
  const until = parsed + timeoutMs;
  for (;;) {
    const entry = performance.getEntriesByType("resource").find((other) => other.name === url);
    if (entry) return parsed - typed - pauseMs - (entry.responseEnd - entry.startTime);
    if (performance.now() > until) throw new Error("the bare request was never listed");
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
};`;

interface Observed {
  committed: number;
  painted: number;
  start: number;
  end: number;
  searches: number;
  url: string;
}

const sorted = (values: number[]) => [...values].sort((a, b) => a - b);
const percentile = (values: number[], p: number) => sorted(values)[Math.min(values.length - 1, Math.ceil((p / 100) * values.length) - 1)]!;
const line = (label: string, values: number[]) =>
  console.log(`  ${label.padEnd(48)} median ${percentile(values, 50).toFixed(1).padStart(7)} ms   p95 ${percentile(values, 95).toFixed(1).padStart(7)} ms`);

async function signInAtCounter(e2e: E2e): Promise<Page> {
  const { page } = await openPage(e2e, [/Failed to load resource/, /net::ERR_/]);
  await page.goto("/login/");
  await page.getByLabel(AUTH_TEXTS.email, { exact: true }).fill("caixa@loja.test");
  await page.getByLabel(AUTH_TEXTS.password, { exact: true }).fill("senha123");
  await page.getByRole("button", { name: AUTH_TEXTS.submitLogin, exact: true }).click();
  await page.waitForURL((url) => url.pathname !== "/login/");
  await page.goto("/pos/");
  return page;
}

// Back to the empty box, and wait until the best sellers' own answer is in the grid: the heading
// changes at once, while the grid keeps the previous tiles until that answer arrives.
async function backToBestSellers(page: Page, firstBestSeller: string): Promise<void> {
  const box = page.getByLabel(POS_TEXTS.searchPlaceholder, { exact: true });
  if ((await box.inputValue()) !== "") await box.fill("");
  await page.waitForFunction(
    ([label, name]) => document.querySelector(`section[aria-label="${label}"] button span`)?.textContent === name,
    [POS_TEXTS.bestSellers, firstBestSeller] as const,
  );
}

interface Bench {
  page: Page;
  box: Locator;
  bareSearch(query: string): Promise<{ name: string }[]>;
  token(): Promise<string>;
}

// The runs at one catalogue size, printed with the size and the load average.
async function measure({ page, box, bareSearch, token }: Bench, size: number): Promise<void> {
  const firstBestSeller = (await bareSearch(""))[0]?.name;
  if (!firstBestSeller) throw new Error("the stand-in lists no best sellers");
  const firstNames = new Map<string, string | null>();
  for (const query of QUERIES) {
    const first = (await bareSearch(query))[0]?.name ?? null;
    if (first === firstBestSeller) throw new Error(`"${query}" would leave the grid as the best sellers show it`);
    firstNames.set(query, first);
  }

  const total: number[] = [];
  const painted: number[] = [];
  const request: number[] = [];
  const bare: number[] = [];
  const interfaceShare: number[] = [];
  const beforeRequest: number[] = [];
  const afterAnswer: number[] = [];
  const floor: number[] = [];
  let spoiled = 0;
  let made = 0;
  let warmedUp = 0;

  while (total.length < RUNS) {
    const query = QUERIES[made++ % QUERIES.length]!;
    await backToBestSellers(page, firstBestSeller);
    await page.evaluate(() => performance.clearResourceTimings());
    const args = [searchPath(query), firstNames.get(query) ?? null, POS_TEXTS.searchResults, POS_TEXTS.noProducts, ANSWER_TIMEOUT_MS];
    await page.evaluate(`window.__searchProbe.arm(...${JSON.stringify(args)})`);
    // All but the last key at once, then the last key: well within the typing pause, so the page
    // sends the whole query's search only.
    await box.fill(query.slice(0, -1));
    await box.press(query.slice(-1));
    const seen = (await page.evaluate("window.__searchProbe.result").catch((error: unknown) => {
      throw new Error(`"${query}": ${String(error)}`);
    })) as Observed;
    const keyAt = (await page.evaluate("window.__searchProbe.keyAt")) as number;
    // A slow machine may let the pause run out between the two: that run timed two searches.
    if (seen.searches !== 1) {
      spoiled += 1;
      continue;
    }

    const started = performance.now();
    await bareSearch(query);
    const bareMs = performance.now() - started;
    const floorMs = (await page.evaluate(`window.__bareSearch(...${JSON.stringify([seen.url, await token(), TYPING_PAUSE_MS, ANSWER_TIMEOUT_MS])})`)) as number;
    // Each size warms up anew: the stand-in's answers and the grid's rows change with the catalogue.
    if (warmedUp < WARM_UP_RUNS) {
      warmedUp += 1;
      continue;
    }

    bare.push(bareMs);
    floor.push(floorMs);
    total.push(seen.committed - keyAt);
    painted.push(seen.painted - keyAt);
    request.push(seen.end - seen.start);
    beforeRequest.push(seen.start - keyAt - TYPING_PAUSE_MS);
    afterAnswer.push(seen.committed - seen.end);
    interfaceShare.push(seen.committed - keyAt - TYPING_PAUSE_MS - (seen.end - seen.start));
  }

  console.log(`counter search as you type, ${size.toLocaleString("en")} products, ${RUNS} runs after ${WARM_UP_RUNS} to warm up${spoiled ? ` (${spoiled} more left out: two searches sent)` : ""}, load average ${loadavg()[0].toFixed(1)}:`);
  line("last key to grid rendered (in the document)", total);
  line("last key to the next frame after it (painted)", painted);
  line("request in the page (resource timing)", request);
  line("bare request from Node (baseline)", bare);
  line(`  last key to request, beyond the ${TYPING_PAUSE_MS} ms pause`, beforeRequest);
  line("  answer to grid in the document", afterAnswer);
  line("interface's own share (total - pause - request)", interfaceShare);
  line("floor: the same pause and request made bare in the page", floor);
  console.log(`  target: the interface adds under 16 ms at p95 (${percentile(interfaceShare, 95) < 16 ? "met" : "NOT met"})`);
}

async function main(): Promise<void> {
  const e2e = await startE2e();
  try {
    const template = e2e.stub.state.products[0]!;
    const session = keepSession(() => e2e.stub.control.signIn("caixa@loja.test"));
    const bareSearch = async (query: string) => {
      const params = query === "" ? "" : "search=" + encodeURIComponent(query) + "&";
      const response = await session.fetch(`${e2e.stub.url}/pos/products?${params}storeId=store-1`, {
        signal: AbortSignal.timeout(ANSWER_TIMEOUT_MS),
      });
      if (!response.ok) throw new Error(`the stand-in answered ${response.status} for "${query}"`);
      return (await response.json()) as { name: string }[];
    };

    let grown = 0;
    let page: Page | null = null;
    for (const size of CATALOGUE_SIZES) {
      appendAll(e2e.stub.state.products, catalogue(template, grown, size));
      grown = size;
      // The counter opens on the grown catalogue: the best sellers it showed were the last size's.
      if (page === null) page = await signInAtCounter(e2e);
      else await page.reload();
      const box = page.getByLabel(POS_TEXTS.searchPlaceholder, { exact: true });
      await box.waitFor();
      await page.evaluate(PROBE);
      await page.evaluate(BARE);
      await measure({ page, box, bareSearch, token: session.token }, size);
    }
  } finally {
    await e2e.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
