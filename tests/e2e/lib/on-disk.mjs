// Whether the web view has written a text to disk yet: page storage (local storage above all) is
// kept in memory first and written out a moment later, so a test that kills the shell on purpose
// waits until what the page stored is really in the home's files.

import { readdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { waitUntil } from "./wait.mjs";

function* filesUnder(dir) {
  let entries = [];
  try {
    entries = readdirSync(dir, { withFileTypes: true });
  } catch {
    return;
  }
  for (const entry of entries) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) yield* filesUnder(path);
    else if (entry.isFile()) yield path;
  }
}

// True once any file under `root` holds `text`, in UTF-8 or in UTF-16 (as local storage keeps it).
export function storedOnDisk(root, text) {
  const patterns = [Buffer.from(text, "utf8"), Buffer.from(text, "utf16le")];
  for (const path of filesUnder(root)) {
    try {
      if (statSync(path).size > 64 * 1024 * 1024) continue;
      const bytes = readFileSync(path);
      if (patterns.some((pattern) => bytes.includes(pattern))) return true;
    } catch {
      // A file the web view is replacing right now: looked at again on the next round.
    }
  }
  return false;
}

export async function waitUntilOnDisk(root, text, { timeoutMs = 20_000, intervalMs = 100 } = {}) {
  await waitUntil(`the web view to write ${JSON.stringify(text)} to disk under ${root}`, () => storedOnDisk(root, text), {
    timeoutMs,
    intervalMs,
  });
}
