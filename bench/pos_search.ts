// Search as you type at the counter over a 50,000-product catalogue served by the stand-in: the
// time from the last key to the grid showing the answer, split into what the request itself takes
// (the baseline, measured in the page by the browser's resource timing and again bare from Node)
// and what the interface adds on top of its 250 ms typing pause.
//   flock /tmp/balcora-port-3086.lock node --import ./backend-stub/node_modules/tsx/dist/loader.mjs bench/pos_search.ts [runs]
// (from the repository root, after `npx next build` in user-fe)

import { openPage, startE2e } from "../user-fe/e2e/harness";
import type { Product } from "../backend-stub/src/index";
import { AUTH_TEXTS } from "../user-fe/features/auth/texts";

const RUNS = Number(process.argv[2] ?? 30);
const CATALOGUE = 50_000;
const TYPING_PAUSE_MS = 250;
const WORDS = ["Parafuso", "Arruela", "Café", "Açúcar", "Pilha", "Cabo", "Tomada", "Lâmpada", "Fita", "Cola", "Prego", "Bucha"];
const SIZES = ["3 mm", "5 mm", "8 mm", "12 mm", "1/4", "3/8", "500 g", "1 kg", "AA", "AAA"];

function catalogue(template: Product): Product[] {
  return Array.from({ length: CATALOGUE }, (_, index) => ({
    ...template,
    id: "bench-" + index,
    name: `${WORDS[index % WORDS.length]} ${SIZES[Math.floor(index / WORDS.length) % SIZES.length]} modelo ${index}`,
    sku: "BN-" + String(index).padStart(6, "0"),
    barcode: "789" + String(index).padStart(10, "0"),
    stock: 100,
    trackingType: "aggregate",
    type: "product",
    active: true,
  }));
}

const QUERIES = ["lampada 8", "parafuso 12", "cafe 500", "arruela 3/8", "modelo 4999", "tomada aa", "fita 1 kg", "bn-0123"];

const sorted = (values: number[]) => [...values].sort((a, b) => a - b);
const percentile = (values: number[], p: number) => sorted(values)[Math.min(values.length - 1, Math.ceil((p / 100) * values.length) - 1)]!;
const line = (label: string, values: number[]) =>
  console.log(`  ${label.padEnd(44)} median ${percentile(values, 50).toFixed(1).padStart(7)} ms   p95 ${percentile(values, 95).toFixed(1).padStart(7)} ms`);

async function main(): Promise<void> {
  const e2e = await startE2e();
  try {
    const template = e2e.stub.state.products[0]!;
    e2e.stub.state.products.push(...catalogue(template));
    const { page, context } = await openPage(e2e, [/Failed to load resource/, /net::ERR_/]);
    await page.goto("/login/");
    await page.getByLabel(AUTH_TEXTS.email, { exact: true }).fill("caixa@loja.test");
    await page.getByLabel(AUTH_TEXTS.password, { exact: true }).fill("senha123");
    await page.getByRole("button", { name: AUTH_TEXTS.submitLogin, exact: true }).click();
    await page.waitForURL((url) => url.pathname !== "/login/");
    await page.goto("/pos/");
    const box = page.getByLabel("Digite o nome, o SKU ou o código do produto...");
    await box.waitFor();

    const session = await e2e.stub.control.signIn("caixa@loja.test");
    const total: number[] = [];
    const request: number[] = [];
    const bare: number[] = [];
    const interfaceShare: number[] = [];
    const beforeRequest: number[] = [];
    const afterAnswer: number[] = [];

    for (let run = 0; run < RUNS; run++) {
      const query = QUERIES[run % QUERIES.length]!;
      await box.fill(query.slice(0, -1));
      await page.waitForTimeout(TYPING_PAUSE_MS * 2);
      await page.evaluate(() => performance.clearResourceTimings());
      const expected = (await (await fetch(`${e2e.stub.url}/pos/products?search=${encodeURIComponent(query)}&storeId=store-1`, {
        headers: { Authorization: "Bearer " + session.token },
      })).json()) as { name: string }[];
      const firstName = expected[0]?.name ?? null;

      // The key's own time, taken in the page when the browser dispatches it; the grid's time,
      // when the answer's tiles are in the document (a mutation observer sees the commit itself).
      // Handed over as text: the loader's helpers for named functions do not exist in the page.
      await page.evaluate(`window.__lastKey = null; window.__rendered = new Promise((resolve) => {
        const firstName = ${JSON.stringify(firstName)};
        addEventListener("keydown", () => { window.__lastKey = performance.now(); }, { capture: true, once: true });
        const done = () => {
          const answered = performance.getEntriesByType("resource").some((entry) => entry.name.includes("/pos/products?"));
          const grid = document.querySelector('section[aria-label="Resultados da busca"]');
          const first = grid && grid.querySelector("button span");
          return answered && (firstName === null ? grid && grid.textContent.includes("Nenhum produto encontrado") : first && first.textContent === firstName);
        };
        const observer = new MutationObserver(() => {
          if (!done()) return;
          observer.disconnect();
          resolve(performance.now());
        });
        observer.observe(document.body, { subtree: true, childList: true, characterData: true });
      })`);
      await box.press(query.slice(-1));
      const rendered = (await page.evaluate("window.__rendered")) as number;
      const keyAt = (await page.evaluate("window.__lastKey")) as number;
      // Timings were cleared after the partial query's answer, so the only request left is this one.
      const timing = await page.evaluate(() => {
        const entries = performance.getEntriesByType("resource") as PerformanceResourceTiming[];
        const entry = entries.filter((candidate) => candidate.name.includes("/pos/products?")).pop();
        return entry ? { start: entry.startTime, end: entry.responseEnd } : null;
      });
      if (!timing) throw new Error("no request seen for " + query);

      const started = performance.now();
      await fetch(`${e2e.stub.url}/pos/products?search=${encodeURIComponent(query)}&storeId=store-1`, { headers: { Authorization: "Bearer " + session.token } }).then((res) => res.json());
      bare.push(performance.now() - started);

      total.push(rendered - keyAt);
      request.push(timing.end - timing.start);
      beforeRequest.push(Math.max(0, timing.start - keyAt - TYPING_PAUSE_MS));
      afterAnswer.push(rendered - timing.end);
      interfaceShare.push(beforeRequest.at(-1)! + afterAnswer.at(-1)!);
    }
    await context.close();

    console.log(`counter search as you type, ${CATALOGUE.toLocaleString("en")} products, ${RUNS} runs:`);
    line("last key to grid rendered", total);
    line("request in the page (resource timing)", request);
    line("bare request from Node (baseline)", bare);
    line(`  last key to request, beyond the ${TYPING_PAUSE_MS} ms pause`, beforeRequest);
    line("  answer to grid in the document", afterAnswer);
    line("interface's own share", interfaceShare);
    console.log(`  target: the interface adds under 16 ms (median ${percentile(interfaceShare, 50) < 16 ? "met" : "NOT met"})`);
  } finally {
    await e2e.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
