// The first copy of a large catalogue in the real shell (WebKitGTK under Xvfb, IndexedDB in its
// network process), in the app's own page: the sync engine's copy of pages of 500 products beside
// a bare IndexedDB write of the same pages in the same engine, the cost per product of each tenth
// of the copy beside the first tenth's (it must not grow as the copy grows), and how late the
// page's main thread answers meanwhile (a timer asked every 20 ms: its lateness is what a click
// waits). The pages come from the page itself, so the figures are the engine's and the copy's,
// not the stand-in's.
//   BALCORA_BUILD_DIR=build node bench/shell_catalogue_copy.mjs [sizes]
//   (under Xvfb and a D-Bus session: scripts/with-display dbus-run-session -- ...; see scripts/bench)

import { loadavg } from "node:os";
import { interfaceBundle } from "../tests/e2e/lib/bundle.mjs";
import { makeHome, startShell } from "../tests/e2e/lib/shell.mjs";

const SIZES = (process.argv[2] ?? "50000,100000,200000").split(",").map(Number);
if (SIZES.some((size) => !Number.isInteger(size) || size < 1)) throw new Error(`catalogue sizes must be whole numbers, got "${process.argv[2]}"`);
const PAGE_SIZE = 500;
const TARGET_RATIO = 1.5;
const TARGET_LAG_MS = 100;
// A copy of 200,000 products at the pace the shop saw (450 a second) takes 7.5 minutes.
const COPY_LIMIT_MS = 30 * 60_000;

const entry = `
import Dexie from "dexie";
import { OfflineDb } from "./shared/offline/db";
import { SyncEngine } from "./shared/offline/sync-engine";

const WORDS = ["Café", "Açúcar", "Feijão", "Arroz", "Óleo", "Sabão", "Pilha", "Queijo", "Pão", "Leite", "Macarrão", "Farinha"];
const product = (index) => ({
  id: "p" + index, name: WORDS[index % WORDS.length] + " " + (index % 997) + " marca " + Math.floor(index / 12),
  sku: "SKU-" + index, barcode: String(7890000000000 + index), description: "", type: "product",
  trackingType: "aggregate", price: 10, stock: 5, minStock: 0, active: true, category: "Mercearia", unit: "UN",
  images: [], customProperties: [],
});
const pageOf = (from, total, size) => { const rows = []; for (let i = from; i < Math.min(total, from + size); i += 1) rows.push(product(i)); return rows; };
const percentile = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s.length === 0 ? 0 : s[Math.min(s.length - 1, Math.ceil(s.length * p) - 1)]; };

// How late a timer asked every 20 ms fires while the work runs.
function lagProbe() {
  const lags = [];
  let expected = performance.now() + 20;
  const timer = setInterval(() => { const now = performance.now(); lags.push(Math.max(0, now - expected)); expected = now + 20; }, 20);
  return () => { clearInterval(timer); return { p95: percentile(lags, 0.95), max: lags.length ? Math.max(...lags) : 0 }; };
}

// The cost per product of each tenth of the copy, from the moments each page was committed.
function tenths(marks, total) {
  const out = [];
  for (let k = 1; k <= 10; k += 1) {
    const upTo = Math.floor((total * k) / 10), from = Math.floor((total * (k - 1)) / 10);
    const end = marks.find((mark) => mark.rows >= upTo), start = k === 1 ? marks[0] : marks.find((mark) => mark.rows >= from);
    out.push(end && start && end.rows > start.rows ? ((end.at - start.at) * 1000) / (end.rows - start.rows) : null);
  }
  return out;
}

window.catalogueBench = {
  async copy(total) {
    await new OfflineDb().delete();
    await Dexie.delete("bench-bare-write");
    const db = new OfflineDb();
    await db.open();
    const marks = [];
    const t0 = performance.now();
    marks.push({ rows: 0, at: t0 });
    const transport = {
      push: async () => ({ results: [] }),
      pull: async (collection, cursor) => {
        if (collection !== "products") return { upserts: [], deletes: [], cursor: "0", more: false };
        const from = cursor === null ? 0 : Number(cursor);
        if (from > 0) marks.push({ rows: from, at: performance.now() });
        const upserts = pageOf(from, total, ${PAGE_SIZE});
        return { upserts, deletes: [], cursor: String(from + upserts.length), more: from + upserts.length < total };
      },
    };
    const engine = new SyncEngine(db, transport);
    await engine.bindStore("store-1");
    const stopEngineLag = lagProbe();
    await engine.pullAll();
    const copyMs = performance.now() - t0;
    marks.push({ rows: total, at: performance.now() });
    const engineLag = stopEngineLag();
    db.close();

    const bare = new Dexie("bench-bare-write");
    bare.version(1).stores({ products: "id, barcode, sku" });
    const bareMarks = [];
    const stopBareLag = lagProbe();
    const t1 = performance.now();
    bareMarks.push({ rows: 0, at: t1 });
    for (let from = 0; from < total; from += ${PAGE_SIZE}) {
      await bare.table("products").bulkPut(pageOf(from, total, ${PAGE_SIZE}));
      bareMarks.push({ rows: Math.min(total, from + ${PAGE_SIZE}), at: performance.now() });
    }
    const bareMs = performance.now() - t1;
    const bareLag = stopBareLag();
    bare.close();
    return { copyMs, bareMs, engineLag, bareLag, copyTenths: tenths(marks, total), bareTenths: tenths(bareMarks, total) };
  },
};
`;

const us = (value) => (value === null ? "  n/a" : value.toFixed(0).padStart(5));

async function main() {
  const home = makeHome();
  const shell = await startShell(home);
  try {
    const loaded = await shell.session.evaluate(`(0, eval)(args[0]); return !!window.catalogueBench;`, await interfaceBundle(entry));
    if (loaded.value !== true) throw new Error(`the bench did not load in the shell's page: ${JSON.stringify(loaded)}`);
    console.log(`first copy of the catalogue in the shell (WebKitGTK), pages of ${PAGE_SIZE}, load average ${loadavg()[0].toFixed(1)}:`);
    let smallest = null;
    for (const size of SIZES) {
      // Started, then waited for: a copy outlasts a single request to the driver.
      // The answer travels as text: the driver hands back a null as an object of its own.
      await shell.session.execute(`window.__copy = ""; window.catalogueBench.copy(${size}).then((value) => (window.__copy = JSON.stringify({ value })), (error) => (window.__copy = JSON.stringify({ error: String(error && error.message || error) })));`);
      const answer = JSON.parse(await shell.session.waitFor("return window.__copy", { timeoutMs: COPY_LIMIT_MS, intervalMs: 500 }));
      if (answer.error) throw new Error(`the copy of ${size} products failed: ${answer.error}`);
      const figures = answer.value;
      const perProduct = (figures.copyMs * 1000) / size;
      smallest ??= perProduct;
      const ratio = figures.copyMs / figures.bareMs;
      console.log(`  ${size.toLocaleString("en")} products (load average ${loadavg()[0].toFixed(1)}):`);
      console.log(`    copy ${(figures.copyMs / 1000).toFixed(1)} s beside the bare write's ${(figures.bareMs / 1000).toFixed(1)} s: ${ratio.toFixed(2)} × (target at most ${TARGET_RATIO} ×: ${ratio <= TARGET_RATIO ? "met" : "NOT met"})`);
      console.log(`    cost per product ${perProduct.toFixed(0)} µs, ${(perProduct / smallest).toFixed(2)} × the smallest size's; the bare write's ${((figures.bareMs * 1000) / size).toFixed(0)} µs`);
      console.log(`    cost per product by tenth of the copy (µs): ${figures.copyTenths.map(us).join(" ")}`);
      console.log(`    the same for the bare write (µs):           ${figures.bareTenths.map(us).join(" ")}`);
      console.log(`    main thread late during the copy: p95 ${figures.engineLag.p95.toFixed(0)} ms, at most ${figures.engineLag.max.toFixed(0)} ms (target p95 under ${TARGET_LAG_MS} ms: ${figures.engineLag.p95 < TARGET_LAG_MS ? "met" : "NOT met"}); during the bare write p95 ${figures.bareLag.p95.toFixed(0)} ms`);
    }
  } finally {
    await shell.stop();
    home.remove();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
