// The proportional set size (PSS) of a process tree, read from /proc: shared pages are split
// among the processes that map them, so the sum over a tree counts every page once.
import { readdirSync, readFileSync } from "node:fs";

function parentOf(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    // The command name is in parentheses and may hold spaces: the fields after its last ")".
    return Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
  } catch {
    return null; // gone meanwhile
  }
}

function commandOf(pid) {
  try {
    return readFileSync(`/proc/${pid}/comm`, "utf8").trim();
  } catch {
    return "?";
  }
}

function pssKiB(pid) {
  try {
    const match = /^Pss:\s+(\d+) kB/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, "utf8"));
    return match ? Number(match[1]) : 0;
  } catch {
    return 0;
  }
}

// Every process below `root` (not `root` itself), with its command name and PSS in KiB.
export function treeBelow(root) {
  const children = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    const parent = parentOf(name);
    if (parent === null) continue;
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(Number(name));
  }
  const found = [];
  const queue = [...(children.get(root) ?? [])];
  while (queue.length > 0) {
    const pid = queue.shift();
    found.push({ pid, command: commandOf(pid), pssKiB: pssKiB(pid) });
    queue.push(...(children.get(pid) ?? []));
  }
  return found;
}

// The tree's PSS once it has settled: read every `intervalMs` until two readings in a row are
// within `tolerance` of each other, or `limitMs` has passed (then the last reading).
export async function settledTree(root, { intervalMs = 250, tolerance = 0.01, limitMs = 10_000 } = {}) {
  const giveUpAt = Date.now() + limitMs;
  let last = treeBelow(root);
  for (;;) {
    await new Promise((resolve) => setTimeout(resolve, intervalMs));
    const next = treeBelow(root);
    const before = total(last);
    const now = total(next);
    if (Math.abs(now - before) <= tolerance * before || Date.now() >= giveUpAt) return next;
    last = next;
  }
}

export const total = (tree) => tree.reduce((sum, process) => sum + process.pssKiB, 0);
