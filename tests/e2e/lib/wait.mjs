// Waiting on a condition instead of a fixed time. The limit is there for a condition that never
// comes true, not as a measure: a busy machine may take its time, so the limit given (an idle
// machine's) is stretched by the run's factor (limits.mjs). A wait that runs out fails with what it
// waited for and the last value it saw, so a failure says where things stood.

import { scaled } from "./limits.mjs";

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function describe(value) {
  if (value instanceof Error) return value.message;
  if (typeof value === "string") return JSON.stringify(value);
  try {
    const text = JSON.stringify(value);
    if (text !== undefined) return text.length > 500 ? `${text.slice(0, 500)}…` : text;
  } catch {
    // A value JSON cannot spell (a cycle, a bigint): its own text below.
  }
  return String(value);
}

// Asks `condition` (sync or async) until it answers something truthy, and answers that. An error it
// throws ends the wait at once: a condition that expects passing errors catches them itself.
// `seen`, when given, says what to report on failure instead of the condition's last answer (for a
// condition that answers only true or false).
export async function waitUntil(what, condition, { timeoutMs = 20_000, intervalMs = 100, seen } = {}) {
  const limitMs = scaled(timeoutMs);
  const deadline = Date.now() + limitMs;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() >= deadline) {
      const last = seen ? await seen() : value;
      throw new Error(`timed out after ${limitMs} ms waiting for ${what} (last seen: ${describe(last)})`);
    }
    await pause(intervalMs);
  }
}
