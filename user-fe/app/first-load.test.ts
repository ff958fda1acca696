// What the counter's first load reaches through static imports from its page and the layouts
// above it. Libraries that only a later step needs (the offline database, form schemas, the
// receipt's code pages) must come in by dynamic import; a barrel import of another feature's index
// is the usual way one slips back in.

import { build, type Metafile } from "esbuild";
import { fileURLToPath } from "node:url";
import { describe, expect, test } from "vitest";

const root = fileURLToPath(new URL("..", import.meta.url));
const COUNTER_ENTRIES = ["app/layout.tsx", "app/(erp)/layout.tsx", "app/(erp)/pos/layout.tsx", "app/(erp)/pos/page.tsx"];
const LATER_LIBRARIES: Array<[string, RegExp]> = [
  ["Dexie", /node_modules\/dexie\//],
  ["zod", /node_modules\/zod\//],
  ["the code pages", /node_modules\/@point-of-sale\//],
  ["the QR code", /node_modules\/qrcode/],
];

async function staticallyReached(entries: string[]): Promise<Map<string, string | null>> {
  const { metafile } = await build({
    entryPoints: entries,
    absWorkingDir: root,
    bundle: true,
    write: false,
    metafile: true,
    format: "esm",
    splitting: true,
    outdir: "out-first-load",
    jsx: "automatic",
    loader: { ".css": "empty" },
    external: ["next", "next/*"],
    logLevel: "silent",
  });
  const inputs: Metafile["inputs"] = metafile.inputs;
  // Each module reached, with the module that first imported it, to name the path in a failure.
  const from = new Map<string, string | null>(entries.map((entry) => [entry, null]));
  const queue = [...entries];
  while (queue.length > 0) {
    const file = queue.shift()!;
    for (const imported of inputs[file]?.imports ?? []) {
      if (imported.kind === "dynamic-import" || imported.external || from.has(imported.path)) continue;
      from.set(imported.path, file);
      queue.push(imported.path);
    }
  }
  return from;
}

function pathTo(from: Map<string, string | null>, file: string): string {
  const chain: string[] = [];
  for (let step: string | null | undefined = file; step; step = from.get(step)) if (!step.includes("node_modules") || step === file) chain.unshift(step);
  return chain.join(" -> ");
}

describe("the counter's first load", () => {
  test("reaches none of the libraries only a later step needs", async () => {
    const from = await staticallyReached(COUNTER_ENTRIES);
    const found = LATER_LIBRARIES.flatMap(([name, pattern]) => {
      const file = [...from.keys()].find((candidate) => pattern.test(candidate));
      return file ? [`${name}: ${pathTo(from, file)}`] : [];
    });
    expect(found).toEqual([]);
    // Bundling the counter's whole graph takes seconds on an idle machine and minutes on a loaded one.
  }, 180_000);
});
