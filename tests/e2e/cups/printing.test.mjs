// A receipt printed by the interface's own printing layer, in the real shell, through the real
// bridge and CUPS: the capture queue receives exactly the bytes the encoder produced.
// Runs under tests/integration/cups/run-with-cupsd (see tests/e2e/CMakeLists.txt).

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { interfaceBundle } from "../lib/bundle.mjs";
import { makeHome, startShell } from "../lib/shell.mjs";
import { waitUntil } from "../lib/wait.mjs";

const capture = process.env.BALCORA_CUPS_CAPTURE;
const queue = process.env.BALCORA_CUPS_DEFAULT;

const printingBundle = () =>
  interfaceBundle(
    `import { printDirect, loadPrinterSettings } from "./shared/printing";
        import { directPrintJob } from "./shared/printing/direct-print-job";
        import { receipt } from "./shared/printing/fixtures.testing";
        window.__printingUnderTest = { printDirect, directPrintJob, loadPrinterSettings, receipt };`,
  );

const h = makeHome();
let shell;

before(async () => {
  assert.ok(capture && queue, "run under run-with-cupsd with a default queue");
  shell = await startShell(h, { extraEnv: { CUPS_SERVER: process.env.CUPS_SERVER } });
  const loaded = await shell.session.evaluate(`(0, eval)(args[0]); return !!window.__printingUnderTest;`, await printingBundle());
  assert.deepEqual(loaded, { value: true });
});
after(async () => {
  await shell?.stop();
  h.remove();
});

async function captured(count) {
  let jobs = [];
  await waitUntil(
    `${count} job(s) on the capture queue`,
    () => {
      jobs = existsSync(capture) ? readdirSync(capture).filter((f) => /^job-\d+\.bin$/.test(f)) : [];
      return jobs.length >= count;
    },
    { timeoutMs: 15000, seen: () => jobs },
  );
  return jobs.sort().map((f) => readFileSync(join(capture, f)));
}

test("a cash receipt reaches the printer byte for byte, drawer pulse included", async () => {
  const printed = await shell.session.evaluate(
    `const p = window.__printingUnderTest;
     const settings = { ...(await p.loadPrinterSettings()), printer: args[0], openDrawerOnCash: true };
     const document = p.receipt();
     const job = p.directPrintJob(document, settings, { cash: true });
     await p.printDirect(document, settings, { cash: true });
     return Array.from(job.bytes);`,
    queue,
  );
  assert.equal(printed.error, undefined, printed.error);
  const [job] = await captured(1);
  assert.ok(job, "the job arrived");
  assert.deepEqual([...job], printed.value);
  assert.deepEqual([...job.subarray(0, 2)], [0x1b, 0x40], "ESC @ first");
  const pulses = job.toString("latin1").split("\x1bp").length - 1;
  assert.equal(pulses, 1, "one drawer pulse for a cash payment");
});
