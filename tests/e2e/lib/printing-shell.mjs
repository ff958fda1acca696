// What a printing test file of tests/e2e/cups shares: the stand-in and one shell started before its
// tests (the shell reaching the private CUPS scheduler), both stopped afterwards with the jobs the
// file printed removed, so the next file sees only its own; and the printer chosen for this computer.
// Call printingShell() at the top of the file: it registers the file's before and after hooks.

import { before, after } from "node:test";
import assert from "node:assert/strict";
import { captureQueue } from "./capture-queue.mjs";
import { pageDriver } from "./page.mjs";
import { invoke, makeHome, startShell } from "./shell.mjs";
import { startStandInProcess } from "./stand-in-process.mjs";

export function printingShell() {
  const queue = process.env.BALCORA_CUPS_DEFAULT;
  const context = { queue, capture: captureQueue(process.env.BALCORA_CUPS_CAPTURE), shell: null, page: null };
  const home = makeHome();
  let stub;

  before(async () => {
    assert.ok(process.env.BALCORA_CUPS_CAPTURE && queue, "run under run-with-cupsd with a default queue");
    stub = await startStandInProcess();
    context.shell = await startShell(home, { extraEnv: { CUPS_SERVER: process.env.CUPS_SERVER } });
    context.page = pageDriver(context.shell.session);
  });
  after(async () => {
    await context.shell?.stop();
    stub?.kill("SIGTERM");
    home.remove();
    context.capture.removePrinted();
  });
  return context;
}

// The device settings' printer record, stored through the shell as the settings page stores it:
// the default queue, printing by itself after each sale, opening the drawer for cash.
export async function choosePrinter(session, queue) {
  const [body, ...args] = invoke("settings_set", {
    key: "printer",
    value: JSON.stringify({ printer: queue, columns: null, codepage: "auto", cut: "partial", openDrawerOnCash: true, autoPrint: true, nonFiscalCopies: 1 }),
  });
  const saved = await session.evaluate(body, ...args);
  assert.equal(saved.error, undefined, saved.error);
}
