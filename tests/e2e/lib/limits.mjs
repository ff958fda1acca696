// The limits of the end-to-end tests, stretched on a busy machine. A limit is there for a
// condition that never comes true; the work it bounds takes longer as the load per core grows,
// so every limit written here as an idle machine's figure is multiplied by one factor:
// BALCORA_TEST_TIME_SCALE as scripts/test sets it for the whole run, or, for a test run alone,
// what scripts/time-scale reads from the machine's load when the process starts.

import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";

function readScale() {
  const script = fileURLToPath(new URL("../../../scripts/time-scale", import.meta.url));
  const text = process.env.BALCORA_TEST_TIME_SCALE ?? execFileSync(script, { encoding: "utf8" });
  const scale = Number(text.trim());
  if (!Number.isFinite(scale) || scale < 1) throw new Error(`BALCORA_TEST_TIME_SCALE must be a number of at least 1, not ${JSON.stringify(text)}`);
  return scale;
}

export const TIME_SCALE = readScale();

// An idle machine's limit in milliseconds, stretched for this machine.
export const scaled = (ms) => Math.round(ms * TIME_SCALE);
