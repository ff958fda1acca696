// First-load JavaScript of a few pages of the interface's export, and the export's total size,
// each beside the recorded figure, so that each change can see what it adds. Reads user-fe/out
// (build it first with next build).
//   node bench/bundle_size.mjs [--write]   (--write records the figures in bench/bundle-size.json)

import { existsSync, readFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { brotliCompressSync, gzipSync } from "node:zlib";

const outDir = resolve(new URL("../user-fe/out", import.meta.url).pathname);
const recordFile = resolve(new URL("./bundle-size.json", import.meta.url).pathname);
const PAGES = ["/login", "/dashboard", "/pos"];

function filesUnder(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? filesUnder(join(dir, entry.name)) : [join(dir, entry.name)],
  );
}

// The scripts a page's HTML loads before it is interactive: every script element with a source.
// A noModule script is fetched only by an engine without JavaScript modules; the shell's engine and
// the test browser have them, so those are counted apart (the recorded figures included them).
function firstLoadScripts(page, { noModule }) {
  const html = readFileSync(join(outDir, page, "index.html"), "utf8");
  const tags = [...html.matchAll(/<script\b[^>]*\bsrc="([^"]+\.js)"[^>]*>/g)];
  const wanted = tags.filter((match) => /\bnomodule\b/i.test(match[0]) === noModule);
  return [...new Set(wanted.map((match) => match[1]))];
}

function sizes(files) {
  const bytes = files.map((file) => readFileSync(file));
  return {
    bytes: bytes.reduce((sum, b) => sum + b.length, 0),
    gzip: bytes.reduce((sum, b) => sum + gzipSync(b, { level: 9 }).length, 0),
    brotli: bytes.reduce((sum, b) => sum + brotliCompressSync(b).length, 0),
  };
}

const pages = Object.fromEntries(
  PAGES.map((page) => {
    const path = (src) => join(outDir, src.replace(/^\//, ""));
    const scripts = firstLoadScripts(page, { noModule: false }).map(path);
    const legacy = sizes(firstLoadScripts(page, { noModule: true }).map(path));
    return [page, { scripts: scripts.length, ...sizes(scripts), noModuleBrotli: legacy.brotli }];
  }),
);
const all = filesUnder(outDir);
const record = {
  pages,
  export: { files: all.length, bytes: all.reduce((sum, file) => sum + statSync(file).size, 0) },
};

const recorded = existsSync(recordFile) ? JSON.parse(readFileSync(recordFile, "utf8")) : null;
const kb = (n) => (n / 1024).toFixed(1).padStart(8) + " KiB";
const delta = (now, then) => (then === undefined ? "" : ` (${now - then >= 0 ? "+" : ""}${((now - then) / 1024).toFixed(1)} KiB)`);
// Against the record with the noModule scripts in: older records counted them in "brotli".
const recordedTotal = (entry) => (entry === undefined ? undefined : entry.brotli + (entry.noModuleBrotli ?? 0));
const TARGETS = { "/pos": 250 * 1024 };
console.log("page                scripts      raw          gzip         brotli   + noModule   (brotli with noModule against the record)   target");
for (const [page, figure] of Object.entries(pages)) {
  const before = recordedTotal(recorded?.pages?.[page]);
  const target = TARGETS[page];
  // Counted as when the record was set: the noModule polyfills in.
  const counted = figure.brotli + figure.noModuleBrotli;
  const verdict = target === undefined ? "" : `   at most ${kb(target).trim()} with noModule: ${counted <= target ? "met" : "NOT met"}`;
  console.log(
    `${page.padEnd(18)} ${String(figure.scripts).padStart(7)} ${kb(figure.bytes)} ${kb(figure.gzip)} ${kb(figure.brotli)} ${kb(figure.noModuleBrotli)}` +
      `${delta(figure.brotli + figure.noModuleBrotli, before)}${verdict}`,
  );
}
// What each of the counter's first-load scripts weighs, and which well-known code it holds, to
// see what it loads before its first paint.
const MARKERS = { Dexie: /Dexie/, zod: /\$ZodObject/, "react-dom": /__reactContainer/, "code pages": /cp437/, "react-hook-form": /useFormContext/ };
console.log("/pos first-load scripts (brotli):");
for (const src of [...firstLoadScripts("/pos", { noModule: false }), ...firstLoadScripts("/pos", { noModule: true })]) {
  const text = readFileSync(join(outDir, src.replace(/^\//, "")), "utf8");
  const holds = Object.entries(MARKERS).filter(([, pattern]) => pattern.test(text)).map(([name]) => name);
  console.log(`  ${kb(brotliCompressSync(Buffer.from(text)).length)}  ${src.replace(/^\/_next\/static\//, "")}${holds.length ? "  (" + holds.join(", ") + ")" : ""}`);
}
console.log(`export: ${record.export.files} files, ${kb(record.export.bytes).trim()}${delta(record.export.bytes, recorded?.export?.bytes)}`);
if (process.argv.includes("--write")) writeFileSync(recordFile, JSON.stringify(record, null, 2) + "\n");
