// The capture folder of the private CUPS scheduler (tests/integration/cups/run-with-cupsd), as the
// printing tests read it: the jobs that arrived, waited for by condition, and the drawer pulses in
// a job's bytes. Each test file removes the jobs it printed, so the next file sees only its own.

import { execFile } from "node:child_process";
import { existsSync, readdirSync, readFileSync, rmSync } from "node:fs";
import { join } from "node:path";
import { promisify } from "node:util";

const run = promisify(execFile);
const jobId = (name) => Number(name.match(/\d+/)[0]);

// ESC p: the drawer kick; the encoder writes it only for a receipt that takes cash.
export const drawerPulses = (job) => job.toString("latin1").split("\x1bp").length - 1;

export function captureQueue(folder) {
  const printedHere = [];
  const jobNames = () => (existsSync(folder) ? readdirSync(folder).filter((f) => /^job-\d+\.bin$/.test(f)) : []);

  // Waits until `count` jobs beyond `known` have arrived (15 s at most, a limit for a busy machine,
  // not a measure) and answers the ones that did, oldest first.
  async function newJobs(known, count) {
    const deadline = Date.now() + 15000;
    let fresh = [];
    while (Date.now() < deadline) {
      fresh = jobNames().filter((name) => !known.includes(name));
      if (fresh.length >= count) break;
      await new Promise((r) => setTimeout(r, 100));
    }
    printedHere.push(...fresh.filter((name) => !printedHere.includes(name)));
    return fresh.sort((a, b) => jobId(a) - jobId(b)).map((name) => readFileSync(join(folder, name)));
  }

  // Waits until the scheduler holds no job that has yet to reach the folder, so a count taken
  // afterwards is final. Answers false when the limit passes first.
  async function idle(timeoutMs = 15000) {
    const deadline = Date.now() + timeoutMs;
    while (Date.now() < deadline) {
      const { stdout } = await run("lpstat", ["-o"], { timeout: 5000, env: process.env });
      if (stdout.trim() === "") return true;
      await new Promise((r) => setTimeout(r, 100));
    }
    return false;
  }

  function removePrinted() {
    for (const name of printedHere) rmSync(join(folder, name), { force: true });
  }

  return { jobNames, newJobs, idle, removePrinted };
}
