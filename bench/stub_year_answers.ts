// The stand-in's own answers to what the back-office pages ask at a busy shop's year (30,000
// sales, 10,000 instalments, 2,000 paid expenses): each request the dashboard, the sales list and
// reports, the accounts list, the month summary, the month closing and the income statement send
// on opening, timed from Node over loopback, beside the same request over a year a hundredth that
// size (the baseline: an answer that pages, filters and sums from indexes costs about the same).
//   node --import ./backend-stub/node_modules/tsx/dist/loader.mjs bench/stub_year_answers.ts [runs] [scale]
// (from the repository root; the stand-in listens on a free port). scale: the year's sizes
// multiplied by it (default 1).

import { loadavg } from "node:os";
import { startStub } from "../backend-stub/src/index";
import { shopDayPlus, shopToday } from "../backend-stub/src/shop-day";
import { BUSY_YEAR, seedYear, type YearSizes } from "../backend-stub/src/seeds/year";
import { keepSession } from "./kept-session";

const RUNS = Number(process.argv[2] ?? 20);
const SCALE = Number(process.argv[3] ?? 1);
if (!Number.isInteger(RUNS) || RUNS < 1 || !(SCALE > 0)) throw new Error("usage: stub_year_answers.ts [runs] [scale]");
const WARM_UP_RUNS = 2;
const TARGET_MS = 100;
const ANSWER_TIMEOUT_MS = 60_000;

const today = shopToday();
const month = today.slice(0, 7);
const yearFrom = shopDayPlus(-364);
const [toYear, toMonth] = month.split("-").map(Number) as [number, number];
const dreFrom = toMonth === 12 ? `${toYear}-01` : `${toYear - 1}-${String(toMonth + 1).padStart(2, "0")}`;
const dayStart = (day: string) => encodeURIComponent(`${day}T00:00:00`);
const dayEnd = (day: string) => encodeURIComponent(`${day}T23:59:59`);
const yesterday = shopDayPlus(-1);
const monthFirst = `${month}-01`;

// What each page asks on opening, as the interface builds it.
const REQUESTS: [page: string, path: string][] = [
  ["dashboard", `/reports/sales/kpis?from=${dayStart(yesterday)}&to=${dayEnd(yesterday)}&compare=true`],
  ["dashboard", "/reports/sales/hourly"],
  ["dashboard", "/sales/recent"],
  ["dashboard", "/products/low-stock"],
  ["dashboard", `/reports/margin?from=${dayStart(monthFirst)}&to=${dayEnd(today)}&compare=true`],
  ["dashboard", "/finance/summary"],
  ["sales list", "/sales?page=1&perPage=20"],
  ["sales report of the year", `/sales?from=${yearFrom}&to=${today}&page=1&perPage=10`],
  ["margin report of the year", `/reports/margin?from=${dayStart(yearFrom)}&to=${dayEnd(today)}`],
  ["finance", "/finance/setup"],
  ["accounts list", "/finance/installments?page=1&perPage=20"],
  ["accounts list", "/finance/installments?overdue=true&perPage=1"],
  ["accounts list, A receber", "/finance/installments?direction=receivable&pending=true&page=1&perPage=20"],
  ["month summary", `/finance/summary?month=${month}`],
  ["month summary", `/finance/balance-series?month=${month}`],
  ["month summary", `/finance/expenses-by-category?month=${month}`],
  ["month summary", `/finance/reconciliation?month=${month}`],
  ["month summary", `/finance/installments?dueTo=${shopDayPlus(7)}&pending=true&perPage=5`],
  ["month closing", `/finance/closing?month=${month}`],
  ["income statement, 12 months", `/finance/reports/dre?from=${dreFrom}&to=${month}`],
];

const sorted = (values: number[]) => [...values].sort((a, b) => a - b);
const percentile = (values: number[], p: number) => sorted(values)[Math.min(values.length - 1, Math.ceil((p / 100) * values.length) - 1)]!;

async function timeAll(ask: (path: string) => Promise<Response>): Promise<Map<string, number[]>> {
  const times = new Map<string, number[]>(REQUESTS.map(([, path]) => [path, []]));
  for (let run = 0; run < WARM_UP_RUNS + RUNS; run += 1) {
    for (const [, path] of REQUESTS) {
      const started = performance.now();
      const answer = await ask(path);
      await answer.arrayBuffer();
      const ms = performance.now() - started;
      if (!answer.ok) throw new Error(`the stand-in answered ${answer.status} for ${path}`);
      if (run >= WARM_UP_RUNS) times.get(path)!.push(ms);
    }
  }
  return times;
}

const BASELINE_SCALE = 0.01;

// A stand-in with the year at `scale`, and its requests' times.
async function timeYear(scale: number): Promise<{ sizes: YearSizes; seedMs: number; times: Map<string, number[]> }> {
  const stub = await startStub();
  try {
    const sizes = { sales: Math.round(BUSY_YEAR.sales * scale), instalments: Math.round(BUSY_YEAR.instalments * scale), entries: Math.round(BUSY_YEAR.entries * scale) };
    const seeding = performance.now();
    seedYear(stub.state, sizes);
    const seedMs = performance.now() - seeding;
    const session = keepSession(() => stub.control.signIn("admin@loja.test"));
    const ask = (path: string) => session.fetch(`${stub.url}${path}${path.includes("?") ? "&" : "?"}storeId=store-1`, { signal: AbortSignal.timeout(ANSWER_TIMEOUT_MS) });
    return { sizes, seedMs, times: await timeAll(ask) };
  } finally {
    await stub.close();
  }
}

async function main(): Promise<void> {
  {
    const { times: demo } = await timeYear(SCALE * BASELINE_SCALE);
    const { sizes, seedMs, times: year } = await timeYear(SCALE);
    console.log(`the stand-in's answers over a year of ${sizes.sales.toLocaleString("en")} sales, ${sizes.instalments.toLocaleString("en")} instalments and ${sizes.entries.toLocaleString("en")} paid expenses (seeded in ${(seedMs / 1000).toFixed(1)} s), ${RUNS} runs after ${WARM_UP_RUNS} to warm up, load average ${loadavg()[0].toFixed(1)}:`);
    let met = 0;
    for (const [page, path] of REQUESTS) {
      const p95 = percentile(year.get(path)!, 95);
      if (p95 < TARGET_MS) met += 1;
      const shown = path.length > 78 ? path.slice(0, 75) + "..." : path;
      console.log(
        `  ${page.padEnd(28)} ${shown.padEnd(78)} year median ${percentile(year.get(path)!, 50).toFixed(1).padStart(7)} ms, p95 ${p95.toFixed(1).padStart(7)} ms` +
          `   a hundredth of the year (baseline) median ${percentile(demo.get(path)!, 50).toFixed(1).padStart(5)} ms${p95 < TARGET_MS ? "" : "   NOT under the target"}`,
      );
    }
    console.log(`  target: every answer under ${TARGET_MS} ms at p95 on a quiet machine: ${met} of ${REQUESTS.length} met, load average ${loadavg()[0].toFixed(1)}`);
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
