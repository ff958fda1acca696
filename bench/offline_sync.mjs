// Offline operation in Chromium's real IndexedDB: the first complete copy of the catalogue and the
// search per keystroke over it, at each catalogue size in turn (50,000, 100,000 and 200,000
// products by default), then pushing 1,000 queued records to the stand-in. Each figure is printed
// beside its baseline measured in the same run.
//   node --import ./backend-stub/node_modules/tsx/dist/loader.mjs bench/offline_sync.mjs [sizes] [push|catalogue]
// sizes: catalogue sizes separated by commas. With "push" only the push runs, with "catalogue"
// only the copies and the searches, to look at either on its own.

import { createServer } from "node:http";
import { createRequire } from "node:module";
import { mkdtempSync, rmSync } from "node:fs";
import { loadavg, tmpdir } from "node:os";
import { join } from "node:path";
import { interfaceBundle, userFe } from "../tests/e2e/lib/bundle.mjs";
import { startStub } from "../backend-stub/src/index.ts";

const SIZES = (process.argv[2] ?? "50000,100000,200000").split(",").map(Number);
if (SIZES.some((size) => !Number.isInteger(size) || size < 1)) throw new Error(`catalogue sizes must be whole numbers, got "${process.argv[2]}"`);
const QUEUED = 1000;
const PUSH_ONLY = process.argv[3] === "push";
const CATALOGUE_ONLY = process.argv[3] === "catalogue";
// One push of 1,000 records takes about a second: on a busy machine a single one, and the
// baseline's after it, differ by more than the target's margin from one run to the next. Half the
// rounds push the engine first and half its floor. The first round, left out, is the first push
// of the page: it compiles the engine's code and the database's write path for whichever side
// goes first, as the counter search's warm-up runs compile its answer.
const PUSH_WARMUP_ROUNDS = 1;
const PUSH_ROUNDS = 20;
const { chromium } = createRequire(join(userFe, "package.json"))("playwright-core");

const entry = `
import Dexie from "dexie";
import { OfflineDb, SCHEMA_VERSIONS } from "./shared/offline/db";
import { SyncEngine } from "./shared/offline/sync-engine";
import { searchLocalProducts } from "./shared/offline/offline-queries";
import { enqueueSale } from "./shared/offline/outbox";

const WORDS = ["Café", "Açúcar", "Feijão", "Arroz", "Óleo", "Sabão", "Pilha", "Queijo", "Pão", "Leite", "Macarrão", "Farinha"];
const product = (index) => ({
  id: "p" + index, name: WORDS[index % WORDS.length] + " " + (index % 997) + " marca " + Math.floor(index / 12),
  sku: "SKU-" + index, barcode: String(7890000000000 + index), description: "", type: "product",
  trackingType: "aggregate", price: 10, stock: 5, minStock: 0, active: true, category: "Mercearia", unit: "UN",
  images: [], customProperties: [],
});
const heap = () => (performance.memory ? performance.memory.usedJSHeapSize : 0);
const percentile = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };

window.bench = {
  async copy(total, pageSize) {
    // Each size starts from an empty computer: no copy, no cursor, no baseline left by the last.
    await new OfflineDb().delete();
    await Dexie.delete("bench-baseline");
    const db = new OfflineDb();
    await db.open();
    let peak = heap();
    const start = heap();
    const transport = {
      push: async () => ({ results: [] }),
      pull: async (collection, cursor) => {
        if (collection !== "products") return { upserts: [], deletes: [], cursor: "0", more: false };
        const from = cursor === null ? 0 : Number(cursor);
        const upserts = [];
        for (let i = from; i < Math.min(total, from + pageSize); i += 1) upserts.push(product(i));
        return { upserts, deletes: [], cursor: String(from + upserts.length), more: from + upserts.length < total };
      },
    };
    const engine = new SyncEngine(db, transport);
    await engine.bindStore("store-1");
    const t0 = performance.now();
    await engine.pullAll(() => { peak = Math.max(peak, heap()); });
    const copyMs = performance.now() - t0;

    // Baseline: the same pages written with bulkPut alone, one transaction per page.
    const baseDb = new Dexie("bench-baseline");
    baseDb.version(1).stores({ products: "id, barcode, sku" });
    const t1 = performance.now();
    for (let from = 0; from < total; from += pageSize) {
      const page = []; for (let i = from; i < Math.min(total, from + pageSize); i += 1) page.push(product(i));
      await baseDb.table("products").bulkPut(page);
    }
    const baselineMs = performance.now() - t1;
    baseDb.close();
    db.close();
    return { copyMs, baselineMs, peakHeapMb: (peak - start) / 1048576, heapReported: heap() > 0 };
  },

  async search(text) {
    const db = new OfflineDb();
    const stored = await db.products.count();
    const t0 = performance.now();
    await searchLocalProducts(db, text.slice(0, 1));
    const firstMs = performance.now() - t0;
    const times = [];
    for (let round = 0; round < 5; round += 1) {
      for (let length = 1; length <= text.length; length += 1) {
        const t = performance.now();
        await searchLocalProducts(db, text.slice(0, length));
        times.push(performance.now() - t);
      }
    }
    // Baseline: reading one page of 50 records through an index.
    const base = [];
    for (let round = 0; round < 30; round += 1) {
      const t = performance.now();
      await db.products.where("sku").startsWith("SKU-1").limit(50).toArray();
      base.push(performance.now() - t);
    }
    db.close();
    return { stored, firstMs, median: percentile(times, 0.5), p95: percentile(times, 0.95), baseMedian: percentile(base, 0.5), baseP95: percentile(base, 0.95) };
  },

  // One round. Each side pushes to a stand-in of its own, fresh: the stand-in slows as its sales
  // grow. Which of the engine and its floor goes first changes from round to round, so that neither
  // always runs right after the queue is filled, nor on code and a database the other has warmed.
  async push({ warm: warmServer, engine: engineServer, bare: bareServer, floor: floorServer, overwrite: overwriteServer }, count, engineFirst) {
    const db = new OfflineDb();
    // Each round starts from an empty queue: verdicts left by an earlier round would be read in
    // with the first batch.
    await db.transaction("rw", db.outbox, db.outboxVerdicts, () => Promise.all([db.outbox.clear(), db.outboxVerdicts.clear()]));
    const order = (id) => ({ id, items: [{ productId: "prod-1", quantity: 1, unitPrice: 18.9 }], payments: [{ method: "pix", amount: 18.9 }], discount: 0, emitNFCe: false });
    const sale = { storeId: "store-1", operatorUserId: "user-cashier", summary: { label: "1 item", total: 18.9 } };
    // The queue is filled as the counter fills it, a sale at a time, but within one transaction:
    // the records are the same, without a thousand durable writes to wait for before each round.
    const fill = (prefix) =>
      db.transaction("rw", db.outbox, db.outboxVerdicts, db.meta, async () => {
        const records = [];
        for (let i = 0; i < count; i += 1) records.push(await enqueueSale(db, { ...sale, payload: order(prefix + "-sale-" + i) }));
        return records;
      });
    await fill("bench");
    let requestMs = 0;
    const post = async (commands, { url, credential }) => {
      const t = performance.now();
      const answer = await fetch(url + "/sync/push", { method: "POST", headers: { "Content-Type": "application/json", "x-device-credential": credential }, body: JSON.stringify({ commands }) }).then((r) => r.json());
      requestMs += performance.now() - t;
      return answer;
    };
    // Baseline: the same sales, in batches of 50, straight to the server. They must be sales
    // the server accepts, as the queued ones are: a refused command costs the server far less.
    const batchOfSales = (prefix, from) =>
      Array.from({ length: 50 }, (_, k) => ({ id: prefix + "-" + (from + k), seq: from + k + 1, type: "sale.create", occurredAt: new Date().toISOString(), operatorUserId: "user-cashier", payload: order(prefix + "-sale-" + (from + k)) }));
    // The stand-in's code is warmed first, so that the side measured first does not pay for it.
    for (let from = 0; from < count; from += 50) await post(batchOfSales("warm", from), warmServer);
    const figures = {};
    const sides = {
      async engine() {
        requestMs = 0;
        const engine = new SyncEngine(db, { push: (commands) => post(commands, engineServer), pull: async () => ({ upserts: [], deletes: [], cursor: "0", more: false }) });
        await engine.bindStore("store-1");
        // The local share of each batch: its verdicts' transaction, which the next batch waits on.
        let verdictMs = 0;
        let batches = 0;
        const recordVerdicts = engine.recordVerdicts.bind(engine);
        engine.recordVerdicts = async (...args) => {
          const t = performance.now();
          try {
            return await recordVerdicts(...args);
          } finally {
            verdictMs += performance.now() - t;
            batches += 1;
          }
        };
        const t0 = performance.now();
        const counts = await engine.pushAll();
        const pushMs = performance.now() - t0;
        Object.assign(figures, { sent: counts.sent, pushMs, perSecond: (count / pushMs) * 1000, engineRequestMs: requestMs, verdictMs, batches });
      },
      async bare() {
        requestMs = 0;
        const statuses = new Set();
        const t1 = performance.now();
        for (let from = 0; from < count; from += 50) {
          for (const result of (await post(batchOfSales("bare", from), bareServer)).results) statuses.add(result.status);
        }
        const bareMs = performance.now() - t1;
        Object.assign(figures, { bareMs, barePerSecond: (count / bareMs) * 1000, bareRequestMs: requestMs, bareStatuses: [...statuses] });
      },
      // Second baseline, the floor while each batch's verdicts are durable before the next batch
      // goes: the bare requests, each followed by one transaction writing its 50 answered records
      // into a table of the outbox's own indexes, as durable as the outbox.
      async floor() {
        const floorDb = new Dexie("bench-push-floor", { chromeTransactionDurability: "strict" });
        floorDb.version(1).stores({ outbox: SCHEMA_VERSIONS.filter((version) => version.outbox).at(-1).outbox });
        await floorDb.table("outbox").clear();
        const t2 = performance.now();
        for (let from = 0; from < count; from += 50) {
          const commands = batchOfSales("floor", from);
          const { results } = await post(commands, floorServer);
          const now = new Date().toISOString();
          await floorDb.transaction("rw", floorDb.table("outbox"), () =>
            floorDb.table("outbox").bulkPut(commands.map((command, index) => ({ ...command, ...sale, state: "acked", createdAt: now, attempts: 1, lastError: null, ackedAt: now, result: results[index]?.result ?? null, flags: results[index]?.flags ?? [], reason: null }))),
          );
        }
        const floorMs = performance.now() - t2;
        floorDb.close();
        figures.floorPerSecond = (count / floorMs) * 1000;
      },
    };
    for (const side of engineFirst ? ["engine", "bare", "floor"] : ["floor", "bare", "engine"]) await sides[side]();
    // The same floor for writes that change the queued records in place, as folding each batch's
    // verdicts into the queue at once would: the queue is filled as the engine's was, then each
    // batch's records, held from the queueing, are written back with their answers in one
    // transaction, without reading them first.
    await db.outbox.clear();
    const queued = await fill("overwrite");
    const t4 = performance.now();
    for (let from = 0; from < count; from += 50) {
      const records = queued.slice(from, from + 50);
      const { results } = await post(records.map(({ id, seq, type, occurredAt, operatorUserId, payload }) => ({ id, seq, type, occurredAt, operatorUserId, payload })), overwriteServer);
      const now = new Date().toISOString();
      await db.transaction("rw", db.outbox, () =>
        db.outbox.bulkPut(records.map((record, index) => ({ ...record, state: "acked", attempts: 1, lastError: null, ackedAt: now, result: results[index]?.result ?? null, flags: results[index]?.flags ?? [], reason: null, unansweredAt: null }))),
      );
    }
    const overwriteMs = performance.now() - t4;
    // Third: the engine's local work alone, the same queue pushed to a server that answers at
    // once. It reads each batch and writes its verdicts; the push cannot go faster than the
    // requests plus the writes, which the next batch must wait for.
    await db.outbox.clear();
    await fill("local");
    const instant = new SyncEngine(db, {
      push: async (commands) => ({ results: commands.map((command) => ({ id: command.id, status: "accepted", result: { saleId: command.payload.id }, flags: [] })) }),
      pull: async () => ({ upserts: [], deletes: [], cursor: "0", more: false }),
    });
    const t3 = performance.now();
    await instant.pushAll();
    const localMs = performance.now() - t3;
    db.close();
    return { ...figures, localMs, overwritePerSecond: (count / overwriteMs) * 1000 };
  },
};
`;

// A copy of 200,000 products takes minutes on a busy machine; one that never ends stops the bench.
const STEP_LIMIT_MS = 15 * 60_000;
function withinLimit(promise, what) {
  let timer;
  const limit = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`${what} took more than ${STEP_LIMIT_MS / 60_000} minutes`)), STEP_LIMIT_MS); });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

// One catalogue size: its first copy beside the bare writes of the same pages, then the search.
async function copyAndSearch(page, products) {
  const copy = await withinLimit(
    page.evaluate(([total]) => window.bench.copy(total, 500).catch((e) => { throw new Error(e.name + ": " + e.message + " " + (e.inner ? e.inner.message : "")); }), [products]),
    `the copy of ${products} products`,
  );
  if (!copy.heapReported) throw new Error("the browser reports no heap size: the peak heap growth would read 0");
  const ratio = copy.copyMs / copy.baselineMs;
  console.log(`first complete copy of ${products.toLocaleString("en")} products (pages of 500, load average ${loadavg()[0].toFixed(1)}):`);
  console.log(`  sync engine:            ${copy.copyMs.toFixed(0)} ms, peak heap growth ${copy.peakHeapMb.toFixed(1)} MB`);
  console.log(`  bare bulkPut baseline:  ${copy.baselineMs.toFixed(0)} ms`);
  console.log(`  ratio:                  ${ratio.toFixed(2)} × bare bulkPut (target at most 2 ×: ${ratio <= 2 ? "met" : "NOT met"})`);

  const search = await withinLimit(page.evaluate(() => window.bench.search("feijao 12")), `the search over ${products} products`);
  if (search.stored !== products) throw new Error(`the copy holds ${search.stored} products, not ${products}`);
  console.log(`offline product search per keystroke over ${products.toLocaleString("en")} products (load average ${loadavg()[0].toFixed(1)}):`);
  console.log(`  first search (builds the index): ${search.firstMs.toFixed(1)} ms`);
  console.log(`  per keystroke: median ${search.median.toFixed(2)} ms, p95 ${search.p95.toFixed(2)} ms (target under 16 ms: ${search.p95 < 16 ? "met" : "NOT met"})`);
  console.log(`  IndexedDB baseline (50 records by index): median ${search.baseMedian.toFixed(2)} ms, p95 ${search.baseP95.toFixed(2)} ms`);
  return { products, copy, search };
}

// The cost per product of each size beside the smallest's: a copy or a first search whose cost
// per product grows with the catalogue would not hold at the next size up.
function scaleCurve(points) {
  const micro = (ms, products) => (ms * 1000) / products;
  const first = points[0];
  const row = (label, pick) =>
    console.log(`  ${label.padEnd(34)} ${points.map((point) => `${point.products.toLocaleString("en")}: ${micro(pick(point), point.products).toFixed(2)} µs (${(micro(pick(point), point.products) / micro(pick(first), first.products)).toFixed(2)} ×)`).join("   ")}`);
  console.log(`cost per product at each catalogue size, beside the smallest (load average ${loadavg()[0].toFixed(1)}):`);
  row("first copy, sync engine", (point) => point.copy.copyMs);
  row("first copy, bare bulkPut baseline", (point) => point.copy.baselineMs);
  row("first search (builds the index)", (point) => point.search.firstMs);
  console.log(`  keystroke p95 (the whole keystroke): ${points.map((point) => `${point.products.toLocaleString("en")}: ${point.search.p95.toFixed(2)} ms`).join("   ")}`);
  console.log(`  peak heap growth of the copy:      ${points.map((point) => `${point.products.toLocaleString("en")}: ${((point.copy.peakHeapMb * 1048576) / point.products).toFixed(0)} bytes per product`).join("   ")}`);
}

// One round: the engine and each baseline, each against a stand-in of its own, fresh.
async function pushRound(page, engineFirst) {
  const sides = ["warm", "engine", "bare", "floor", "overwrite"];
  const stubs = await Promise.all(sides.map(() => startStub({ port: 0 })));
  try {
    const servers = Object.fromEntries(stubs.map((s, index) => [sides[index], { url: s.url, credential: s.control.issueDeviceCredential() }]));
    return { engineFirst, ...(await page.evaluate(([servers, n, first]) => window.bench.push(servers, n, first), [servers, QUEUED, engineFirst])) };
  } finally {
    await Promise.all(stubs.map((s) => s.close()));
  }
}

// The push, over rounds: each round's engine and floors against fresh stand-ins.
async function pushRounds(page) {
  const warmup = [];
  const rounds = [];
  for (let round = 0; round < PUSH_WARMUP_ROUNDS + PUSH_ROUNDS; round += 1) {
    (round < PUSH_WARMUP_ROUNDS ? warmup : rounds).push(await pushRound(page, round % 2 === 0));
  }
  const middle = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const half = Math.floor(sorted.length / 2);
    return sorted.length % 2 === 1 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
  };
  const median = (pick) => middle(rounds.map(pick));
  const ratioOf = (push, pick) => push.perSecond / pick(push);
  const medianRatio = (pick) => middle(rounds.map((push) => ratioOf(push, pick)));
  const floorRatios = (pushes) => pushes.map((push) => ratioOf(push, (p) => p.floorPerSecond).toFixed(2)).join(", ");
  const inOrder = (engineFirst) => rounds.filter((push) => push.engineFirst === engineFirst);
  console.log(`pushing ${QUEUED} queued records to the stand-in (batches of 50), median of ${PUSH_ROUNDS} rounds after ${PUSH_WARMUP_ROUNDS} left out to warm up, each side in turn within a round (load average ${loadavg()[0].toFixed(1)}):`);
  console.log(`  sync engine:        ${median((p) => p.perSecond).toFixed(0)} records/s (${[...new Set(rounds.map((p) => p.sent))].join(" or ")} sent; ${median((p) => p.pushMs).toFixed(0)} ms, of which ${median((p) => p.engineRequestMs).toFixed(0)} ms waiting on requests, ${median((p) => p.verdictMs).toFixed(0)} ms writing the verdicts of ${rounds[0].batches} batches)`);
  console.log(`  bare requests:      ${median((p) => p.barePerSecond).toFixed(0)} records/s (${median((p) => p.bareRequestMs).toFixed(0)} ms waiting on requests; answers: ${[...new Set(rounds.flatMap((p) => p.bareStatuses))].join(", ")})`);
  console.log(`  bare requests, each followed by one durable write of its 50 records: ${median((p) => p.floorPerSecond).toFixed(0)} records/s`);
  console.log(`  bare requests, each followed by one durable write of its 50 queued records with their answers: ${median((p) => p.overwritePerSecond).toFixed(0)} records/s`);
  console.log(`  the engine's local work alone (a server that answers at once): ${median((p) => p.localMs).toFixed(0)} ms, against ${median((p) => p.bareMs).toFixed(0)} ms of bare requests`);
  console.log(`  each round's ratio to the requests with their durable writes, engine first: ${floorRatios(inOrder(true))}; its floor first: ${floorRatios(inOrder(false))}; left out: ${floorRatios(warmup)}`);
  console.log(`  ratio:              ${medianRatio((p) => p.floorPerSecond).toFixed(2)} × requests with their durable writes (target at least 0.90 ×); ${medianRatio((p) => p.overwritePerSecond).toFixed(2)} × requests with their writes of the queued records; ${medianRatio((p) => p.barePerSecond).toFixed(2)} × bare requests`);
}

const script = await interfaceBundle(entry);
const page0 = createServer((req, res) => {
  if (req.url === "/bench.js") {
    res.writeHead(200, { "Content-Type": "text/javascript" });
    res.end(script);
    return;
  }
  res.writeHead(200, { "Content-Type": "text/html" });
  res.end('<!doctype html><script src="/bench.js"></script>');
});
await new Promise((resolve) => page0.listen(0, "127.0.0.1", resolve));
const origin = `http://127.0.0.1:${page0.address().port}`;
// A profile on disk, as the shop's browser has: a fresh context (newContext) is a private one,
// whose IndexedDB lives in memory, so no write of it, durable or not, would reach the disk.
const profile = mkdtempSync(join(tmpdir(), "balcora-bench-profile-"));
const browser = await chromium.launchPersistentContext(profile, {
  executablePath: "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--enable-precise-memory-info"],
});
try {
  const page = await browser.newPage();
  await page.goto(origin);
  await page.waitForFunction(() => window.bench !== undefined);

  if (!PUSH_ONLY) {
    const points = [];
    for (const size of SIZES) points.push(await copyAndSearch(page, size));
    if (points.length > 1) scaleCurve(points);
  }
  if (!CATALOGUE_ONLY) await pushRounds(page);
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
  page0.close();
}
