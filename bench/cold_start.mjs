// Cold start to the first page's load event: our shell opening its embedded interface, beside
// WebKitGTK's own MiniBrowser opening the same exported pages, read from disk by a loopback HTTP
// server. Both are started by WebKitWebDriver the same way, so the driver's own cost is on both
// sides. Not file://: the export names its scripts, stylesheet and fonts by absolute paths
// ("/_next/..."), which from a file URL point at the file system's root, so MiniBrowser would
// time an unstyled page that runs none of its scripts. Each side must show the page booted.
// Then, on the sign-in page that both reach, the memory of each side's whole process tree (the
// browser's own process, its web and network processes): PSS, so shared pages count once. The
// page is the same size on both sides: MiniBrowser's memory is read in a second start whose
// window is given the shell's viewport before the page loads (the engine's memory grows with the
// page's size, and a window resized after the page was drawn keeps less than one that drew it at
// that size). Its time is the first start's, whose web process the resize has not started early.
// The memory is read at both window sizes the tools use: the shell's own 1366 × 768, and
// 1280 × 720, where the shell starts from a saved window placement of that size, as it would after
// a person had left it so (the page draws at that size from its first frame on both sides).
//   node --import backend-stub/node_modules/tsx/dist/loader.mjs bench/cold_start.mjs BUILD_DIR [runs]
//   (under Xvfb and a D-Bus session; see scripts/bench)

import { existsSync, mkdirSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { identifier, makeHome } from "../tests/e2e/lib/shell.mjs";
import { startDriver } from "../tests/e2e/lib/driver.mjs";
import { serveExport } from "../user-fe/e2e/serve-export.ts";
import { settledTree, total } from "./process_memory.mjs";

const buildDir = resolve(process.argv[2] ?? "build");
const runs = Number(process.argv[3] ?? 7);
const miniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

// Milliseconds from asking for the browser to the page's load event, split where the time goes:
// up to the navigation's start (the process, the engine, the web process), from there to the
// parsed document (the page itself and its scripts' bytes), and from there to the load event.
// `placed`: a window placement the shell finds saved ({ width, height }), for its second size.
async function coldStart(binary, args, url, viewport = null, placed = null) {
  const home = makeHome();
  if (placed) savePlacement(home, placed);
  const driver = await startDriver(home);
  try {
    const started = Date.now();
    const session = await driver.session({ binary, args });
    const inner = () => session.execute("return { width: innerWidth, height: innerHeight };");
    if (viewport) await showViewport(session, inner, viewport);
    if (url) await session.request("POST", "/url", { url });
    await session.waitFor("return document.readyState === 'complete' && performance.timing.loadEventEnd > 0", {
      intervalMs: 5,
    });
    // Epoch milliseconds, on the same clock as `started`.
    const timing = await session.execute(
      "const t = performance.timing; return { navigation: t.navigationStart, parsed: t.domContentLoadedEventEnd, load: t.loadEventEnd };",
    );
    // The stylesheet applied and the framework's runtime started: the page's own files loaded.
    const booted = await session.execute(
      "const sheet = document.styleSheets[0]; let rules = 0; try { rules = sheet ? sheet.cssRules.length : 0 } catch {} return rules > 0 && typeof window.next === 'object';",
    );
    if (!booted) throw new Error(`${binary}: the page's stylesheet or scripts did not load`);
    await session.waitFor("return location.pathname.startsWith('/login') && document.querySelector('input[type=password]') !== null", {
      intervalMs: 50,
    });
    const memory = memoryOf(await settledTree(driver.pid));
    const shown = await inner();
    await session.close();
    return {
      ...memory,
      viewport: shown,
      total: timing.load - started,
      toNavigation: timing.navigation - started,
      toParsed: timing.parsed - timing.navigation,
      toLoad: timing.load - timing.parsed,
    };
  } finally {
    await driver.stop();
    home.remove();
  }
}

// Resizes the window until the page's viewport is `wanted` (the window's frame and toolbar are
// what the two differ by).
async function showViewport(session, inner, wanted) {
  const shown = await inner();
  const rect = await session.request("GET", "/window/rect");
  const frame = rect.value ?? rect;
  await session.request("POST", "/window/rect", {
    width: frame.width + wanted.width - shown.width,
    height: frame.height + wanted.height - shown.height,
  });
  await session.waitFor(`return innerWidth === ${wanted.width} && innerHeight === ${wanted.height}`, { intervalMs: 50 });
}

// The placement the shell saves at exit, as if it had last been closed at this size.
function savePlacement(home, { width, height }) {
  const folder = join(home.env.XDG_CONFIG_HOME, identifier);
  mkdirSync(folder, { recursive: true });
  const main = { width, height, x: 0, y: 0, prev_x: 0, prev_y: 0, maximized: false, visible: true, decorated: true, fullscreen: false };
  writeFileSync(join(folder, ".window-state.json"), JSON.stringify({ main }));
}

// MiB of the whole tree, and of its parts: the browser's own process (the driver's child), the
// web processes, the network process and whatever else it started (a sandbox, a D-Bus proxy).
function memoryOf(tree) {
  const mib = (processes) => total(processes) / 1024;
  const [own] = tree;
  const web = tree.filter((p) => p.command.startsWith("WebKitWebProces"));
  const network = tree.filter((p) => p.command.startsWith("WebKitNetworkPr"));
  return {
    treeMiB: mib(tree),
    ownMiB: own ? own.pssKiB / 1024 : 0,
    webMiB: mib(web),
    networkMiB: mib(network),
    otherMiB: mib(tree) - (own ? own.pssKiB / 1024 : 0) - mib(web) - mib(network),
  };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const SMALLER = { width: 1280, height: 720 };
const shell = [];
const mini = [];
const shellSmaller = [];
const miniSmaller = [];
const exported = await serveExport();
try {
  for (let i = 0; i < runs; i++) {
    const binary = join(buildDir, "vendalume-desktop");
    shell.push(await coldStart(binary, [], null));
    shellSmaller.push(await coldStart(binary, [], null, null, SMALLER));
    const { width, height } = shellSmaller.at(-1).viewport;
    if (width !== SMALLER.width || height !== SMALLER.height) throw new Error(`the shell placed at ${SMALLER.width} × ${SMALLER.height} showed a ${width} × ${height} page`);
    // The page the shell opens, under the same path, at the same size.
    if (existsSync(miniBrowser)) {
      const url = exported.origin + "/index.html";
      const { total, toNavigation, toParsed, toLoad } = await coldStart(miniBrowser, ["--automation"], url);
      const sized = await coldStart(miniBrowser, ["--automation"], url, shell.at(-1).viewport);
      mini.push({ ...sized, total, toNavigation, toParsed, toLoad });
      miniSmaller.push(await coldStart(miniBrowser, ["--automation"], url, SMALLER));
    }
  }
} finally {
  exported.server.closeAllConnections();
  await new Promise((done) => exported.server.close(done));
}

const phase = (starts, name) => median(starts.map((s) => s[name]));
const line = (label, starts) =>
  `  ${label}${phase(starts, "total").toFixed(0)} ms` +
  `  (to navigation ${phase(starts, "toNavigation").toFixed(0)}, to parsed ${phase(starts, "toParsed").toFixed(0)},` +
  ` to load ${phase(starts, "toLoad").toFixed(0)})`;
console.log(`cold start to load event, median of ${runs}:`);
console.log(line("shell (embedded table):        ", shell));
if (mini.length) {
  console.log(line("MiniBrowser (export over HTTP):", mini));
  const ratio = phase(shell, "total") / phase(mini, "total");
  console.log(`  ratio shell / MiniBrowser:     ${ratio.toFixed(2)} (target: at most 1.00)`);
}
const memoryLine = (label, starts) =>
  `  ${label}${phase(starts, "treeMiB").toFixed(1)} MiB` +
  `  (own process ${phase(starts, "ownMiB").toFixed(1)}, web ${phase(starts, "webMiB").toFixed(1)},` +
  ` network ${phase(starts, "networkMiB").toFixed(1)}, other ${phase(starts, "otherMiB").toFixed(1)})`;
for (const [shellStarts, miniStarts] of [[shell, mini], [shellSmaller, miniSmaller]]) {
  const { width, height } = shellStarts[0].viewport;
  console.log(`memory on the sign-in page at ${width} × ${height}, PSS of the whole process tree, median of ${runs}:`);
  console.log(memoryLine("shell:                         ", shellStarts));
  if (miniStarts.length) {
    console.log(memoryLine("MiniBrowser:                   ", miniStarts));
    const ratio = phase(shellStarts, "treeMiB") / phase(miniStarts, "treeMiB");
    // Three decimals: the two sides are within a percent of each other.
    console.log(`  ratio shell / MiniBrowser:     ${ratio.toFixed(3)} (target: at most 1.000)`);
  }
}
