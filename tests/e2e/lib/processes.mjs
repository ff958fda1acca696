// The process tree under a process we started, read from /proc, and ending it by process id.

import { readdirSync, readFileSync } from "node:fs";
import { scaled } from "./limits.mjs";

export function childrenOf(pid) {
  let tasks;
  try {
    tasks = readdirSync(`/proc/${pid}/task`);
  } catch {
    return [];
  }
  return tasks.flatMap((task) => {
    try {
      return readFileSync(`/proc/${pid}/task/${task}/children`, "utf8").split(/\s+/).filter(Boolean).map(Number);
    } catch {
      return [];
    }
  });
}

// Every process below `pid`, children before grandchildren.
export function descendantsOf(pid) {
  const found = [];
  for (let queue = childrenOf(pid); queue.length > 0; ) {
    const next = queue.shift();
    found.push(next);
    queue.push(...childrenOf(next));
  }
  return found;
}

// A process that has ended but is not yet reaped counts as gone.
export function isAlive(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    return stat.slice(stat.lastIndexOf(")") + 2, stat.lastIndexOf(")") + 3) !== "Z";
  } catch {
    return false;
  }
}

export function commandName(pid) {
  try {
    return readFileSync(`/proc/${pid}/comm`, "utf8").trim();
  } catch {
    return "";
  }
}

// `timeoutMs` is an idle machine's limit, stretched by the run's factor.
export async function waitUntilGone(pids, timeoutMs) {
  const deadline = Date.now() + scaled(timeoutMs);
  let alive = pids.filter(isAlive);
  while (alive.length > 0 && Date.now() < deadline) {
    await new Promise((r) => setTimeout(r, 50));
    alive = alive.filter(isAlive);
  }
  return alive;
}

export function killPid(pid, signal) {
  try {
    process.kill(pid, signal);
  } catch (error) {
    if (error.code !== "ESRCH") throw error;
  }
}
