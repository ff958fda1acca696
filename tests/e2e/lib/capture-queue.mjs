// The capture folder of the private CUPS scheduler (tests/integration/cups/run-with-cupsd), as the
// printing tests read it: the jobs that arrived, waited for by condition, and the drawer pulses in
// a job's bytes. Each test file removes the jobs it printed, so the next file sees only its own.

import { execFile } from "node:child_process";
import { existsSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { promisify } from "node:util";
import { scaled } from "./limits.mjs";
import { waitUntil } from "./wait.mjs";

const run = promisify(execFile);
const jobId = (name) => Number(name.match(/\d+/)[0]);

// ESC p: the drawer kick; the encoder writes it only for a receipt that takes cash.
export const drawerPulses = (job) => job.toString("latin1").split("\x1bp").length - 1;

export function captureQueue(folder) {
  const printedHere = [];
  const jobNames = () => (existsSync(folder) ? readdirSync(folder).filter((f) => /^job-\d+\.bin$/.test(f)) : []);

  // Waits until `count` jobs beyond `known` have arrived and answers them, oldest first; fails
  // naming the jobs that did arrive when they do not all come.
  async function newJobs(known, count) {
    let arrived = [];
    const enough = () => {
      arrived = jobNames().filter((name) => !known.includes(name));
      return arrived.length >= count;
    };
    try {
      await waitUntil(`${count} new print job(s) in ${folder}`, enough, { timeoutMs: 15000, seen: () => arrived });
    } finally {
      // Removed afterwards even when some never came.
      printedHere.push(...arrived.filter((name) => !printedHere.includes(name)));
    }
    return arrived.sort((a, b) => jobId(a) - jobId(b)).map((name) => readFileSync(join(folder, name)));
  }

  // Waits until the scheduler holds no job that has yet to reach the folder, so a count taken
  // afterwards is final; fails with the jobs still queued.
  async function idle(timeoutMs = 15000) {
    let queued = "";
    return waitUntil(
      "the scheduler to hold no job",
      async () => {
        queued = (await run("lpstat", ["-o"], { timeout: scaled(5000), env: process.env })).stdout.trim();
        return queued === "";
      },
      { timeoutMs, seen: () => queued },
    );
  }

  function removePrinted() {
    for (const name of printedHere) rmSync(join(folder, name), { force: true });
  }

  return { jobNames, newJobs, idle, removePrinted };
}
