// The back office at a busy shop's year in the real shell (WebKitGTK under Xvfb), from the click
// on a sidebar link to the page's rows: the moment each request to the stand-in left after the
// click, the answers' own time, and the interface's share after the last answer. Each page is
// opened from another page, as a person moves, after one visit to warm it up.
//   flock /tmp/balcora-port-3086.lock env BALCORA_BUILD_DIR=build tests/integration/secret_service/run-with-keyring \
//     scripts/with-display node --import ./backend-stub/node_modules/tsx/dist/loader.mjs bench/shell_back_office_clicks.mjs [runs] [scale]
//   (the export calls the stand-in on its fixed port, hence the lock; the session lives in a private keyring)

import { loadavg } from "node:os";
import { startStub } from "../backend-stub/src/index.ts";
import { BUSY_YEAR, seedYear } from "../backend-stub/src/seeds/year.ts";
import { startLink } from "../tests/e2e/lib/link.mjs";
import { pageDriver } from "../tests/e2e/lib/page.mjs";
import { makeHome, startShell } from "../tests/e2e/lib/shell.mjs";
import { signedInText } from "../tests/e2e/offline/device.mjs";

const RUNS = Number(process.argv[2] ?? 10);
const SCALE = Number(process.argv[3] ?? 1);
if (!Number.isInteger(RUNS) || RUNS < 1 || !(SCALE > 0)) throw new Error("usage: shell_back_office_clicks.mjs [runs] [scale]");
const LEAVE_TARGET_MS = 50;
const SHARE_TARGET_MS = 100;
const PAGE_LIMIT_MS = 60_000;
const ROWS = "main table tbody tr";

// Each page: the link's address, what its rows look like, and the page it is opened from.
const PAGES = [
  { name: "dashboard", href: "/dashboard/", ready: "main h1", from: "/customers/" },
  { name: "sales", href: "/reports/sales/", ready: ROWS, from: "/dashboard/" },
  { name: "accounts", href: "/financeiro/contas/", ready: ROWS, from: "/dashboard/" },
  { name: "stock", href: "/inventory/", ready: ROWS, from: "/dashboard/" },
  { name: "margin", href: "/reports/margem/", ready: ROWS, from: "/dashboard/" },
  { name: "month summary", href: "/financeiro/", ready: "main svg, main ul li", from: "/dashboard/" },
  { name: "DRE", href: "/financeiro/dre/", ready: "main table thead th", from: "/dashboard/" },
  { name: "customers", href: "/customers/", ready: ROWS, from: "/dashboard/" },
];

// In the page: a click on a link to the address (one made like the sidebar's when the sidebar's
// group is closed, handled by the same router), then the rows, then what the requests did.
const VISIT = `
  const [href, ready, limitMs] = args;
  performance.clearResourceTimings();
  const bare = (path) => (path.length > 1 && path.endsWith("/") ? path.slice(0, -1) : path);
  const link = [...document.querySelectorAll("nav a")].find((a) => bare(a.getAttribute("href") ?? "") === bare(href));
  if (!link) throw new Error("no link to " + href + " in the sidebar");
  const clickedAt = performance.now();
  link.click();
  const shown = () => bare(location.pathname) === bare(href) && document.querySelector(ready) !== null && !document.querySelector('main [role="status"]') && !/Carregando/.test(document.querySelector("main")?.textContent ?? "");
  await new Promise((resolve, reject) => {
    const limit = setTimeout(() => { observer.disconnect(); reject(new Error(href + ": the page never showed its rows")); }, limitMs);
    const observer = new MutationObserver(() => { if (shown()) { clearTimeout(limit); observer.disconnect(); resolve(); } });
    observer.observe(document.documentElement, { subtree: true, childList: true, characterData: true, attributes: true });
    if (shown()) { clearTimeout(limit); observer.disconnect(); resolve(); }
  });
  const rowsAt = performance.now() - clickedAt;
  const requests = performance.getEntriesByType("resource")
    .filter((entry) => entry.name.includes("/api/v1/") && entry.startTime >= clickedAt && entry.responseEnd - clickedAt <= rowsAt)
    .map((entry) => ({ path: new URL(entry.name).pathname.replace("/api/v1", ""), leftAt: entry.startTime - clickedAt, tookMs: entry.responseEnd - entry.startTime, endAt: entry.responseEnd - clickedAt }));
  // As text: the driver cannot carry every number a timing entry may hold.
  return JSON.stringify({ rowsAt, requests });`;

const sorted = (values) => [...values].sort((a, b) => a - b);
const percentile = (values, p) => (values.length === 0 ? 0 : sorted(values)[Math.min(values.length - 1, Math.ceil((p / 100) * values.length) - 1)]);

async function open(session, page, href) {
  // Every group of the sidebar open, so each page's link is there to click.
  await session.execute(`for (const button of document.querySelectorAll('nav button[aria-expanded="false"]')) button.click(); return true;`);
  const { value, error } = await session.evaluate(VISIT, href.href ?? href, href.ready ?? "main", PAGE_LIMIT_MS);
  if (error !== undefined) throw new Error(error);
  return JSON.parse(value);
}

async function main() {
  const stub = await startStub({ port: 0, accessTokenTtlMs: 4 * 60 * 60_000 });
  const link = await startLink(3086, stub.port);
  const home = makeHome();
  let shell;
  try {
    const sizes = { sales: Math.round(BUSY_YEAR.sales * SCALE), instalments: Math.round(BUSY_YEAR.instalments * SCALE), entries: Math.round(BUSY_YEAR.entries * SCALE) };
    seedYear(stub.state, sizes);
    shell = await startShell(home);
    const page = pageDriver(shell.session);
    await shell.session.request("POST", "/url", { url: "balcora://app/login/" });
    await page.find("#login-email");
    // The billing first steps would cover the accounts list.
    await shell.session.execute(`localStorage.setItem("billing-onboarding-hidden:store-1", "1"); return true;`);
    await page.signIn("admin@loja.test");
    await shell.session.waitFor(`return ${signedInText} !== ""`, { timeoutMs: PAGE_LIMIT_MS });
    console.log(`the back office in the shell (WebKitGTK) over a year of ${sizes.sales.toLocaleString("en")} sales, ${sizes.instalments.toLocaleString("en")} instalments and ${sizes.entries.toLocaleString("en")} paid expenses, from the click on a sidebar link to the rows, ${RUNS} runs after 1 to warm up, load average ${loadavg()[0].toFixed(1)}:`);
    for (const target of PAGES) {
      const rows = [];
      const lefts = [];
      const answers = [];
      const shares = [];
      const paths = new Set();
      for (let run = 0; run <= RUNS; run += 1) {
        await open(shell.session, page, { href: target.from, ready: "main" });
        const seen = await open(shell.session, page, target);
        if (run === 0) continue;
        rows.push(seen.rowsAt);
        for (const request of seen.requests) {
          lefts.push(request.leftAt);
          answers.push(request.tookMs);
          paths.add(request.path);
        }
        const lastEnd = Math.max(0, ...seen.requests.map((request) => request.endAt));
        shares.push(seen.rowsAt - lastEnd);
      }
      const leftP95 = percentile(lefts, 95);
      const shareP95 = percentile(shares, 95);
      console.log(`  ${target.name} (load average ${loadavg()[0].toFixed(1)}): rows median ${percentile(rows, 50).toFixed(0)} ms, p95 ${percentile(rows, 95).toFixed(0)} ms from the click`);
      console.log(`    requests left after the click: median ${percentile(lefts, 50).toFixed(0)} ms, p95 ${leftP95.toFixed(0)} ms (target within ${LEAVE_TARGET_MS} ms: ${leftP95 <= LEAVE_TARGET_MS ? "met" : "NOT met"}); the answers themselves median ${percentile(answers, 50).toFixed(0)} ms, p95 ${percentile(answers, 95).toFixed(0)} ms`);
      console.log(`    the interface's share after the last answer: median ${percentile(shares, 50).toFixed(0)} ms, p95 ${shareP95.toFixed(0)} ms (target p95 under ${SHARE_TARGET_MS} ms: ${shareP95 < SHARE_TARGET_MS ? "met" : "NOT met"})`);
      console.log(`    asked: ${[...paths].sort().join(", ")}`);
    }
  } finally {
    await shell?.stop();
    home.remove();
    await link.close();
    await stub.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
