// The counter on the Windows executable under Wine, with its web view in a real Chromium page and
// Wine's spooler printing to a private CUPS (run under run-with-cupsd with a default queue): the
// settings page lists the printers, the printer chosen there is kept in settings.json, and a
// finished sale prints its receipt by itself, reaching the queue exactly as the interface encoded
// it (the bytes the page handed to the shell), as the Linux build's does.

import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { captureQueue } from "../../e2e/lib/capture-queue.mjs";
import { waitUntil } from "../../e2e/lib/wait.mjs";
import { calls, realPageSuite, roamingFolder, signIn } from "./real-page-suite.mjs";

const suite = realPageSuite();
const queue = process.env.BALCORA_CUPS_DEFAULT;
const capture = captureQueue(process.env.BALCORA_CUPS_CAPTURE);

const storedPrinter = () => {
  try {
    return JSON.parse(JSON.parse(readFileSync(join(roamingFolder(), "settings.json"), "utf8")).printer);
  } catch {
    return null;
  }
};

test("the settings page lists the spooler's printers and keeps the one chosen in settings.json", async () => {
  assert.ok(queue && process.env.BALCORA_CUPS_QUEUES, "run under run-with-cupsd with a default queue");
  const { page } = suite;
  await signIn(page, "gerente@loja.test");
  await page.goto("/settings/");
  // Beside the choice of none: the spooler's printers, in its order, the default one marked.
  const printers = page.locator('#printer-name option:not([value=""])');
  await waitUntil("the printers in the list", async () => (await printers.count()) > 0, { seen: () => page.locator("#printer-name").textContent() });
  const expected = process.env.BALCORA_CUPS_QUEUES.split(" ").map((name) => (name === queue ? `${name} (padrão)` : name));
  assert.deepEqual(await printers.allTextContents(), expected);

  await page.locator("#printer-name").selectOption(queue);
  await waitUntil("the printer in settings.json", () => storedPrinter()?.printer === queue, { seen: storedPrinter });
  assert.equal(storedPrinter().autoPrint, true, "the receipt prints by itself after a sale");
});

test("a finished sale prints its receipt once, byte for byte as the page encoded it", async () => {
  const { page, harness } = suite;
  await page.goto("/pos/");
  const before = capture.jobNames();
  await page.locator('section[aria-label="Mais vendidos hoje"] button', { hasText: "Café Torrado 500 g" }).first().click();
  await page.locator('aside button, [role="complementary"] button', { hasText: "Finalizar venda · F4" }).first().click();
  const dialog = page.locator('[role="dialog"]');
  await dialog.locator('[role="tab"]', { hasText: "Pix" }).first().click();
  await dialog.locator("button", { hasText: "Confirmar" }).first().click();
  await page.locator('[role="region"][aria-label="Venda concluída"]').waitFor();

  const [job] = await capture.newJobs(before, 1);
  const printed = calls(harness, "printer_print_raw");
  assert.equal(printed.length, 1, "the page asked for one print job");
  assert.equal(printed[0].args.name, queue);
  assert.deepEqual([...job], printed[0].args.bytes, "the queue received the encoded receipt unchanged");
  assert.deepEqual([...job.subarray(0, 2)], [0x1b, 0x40], "ESC @ first");
  assert.ok(job.toString("latin1").includes("Caf"), "the receipt names the product");
  await capture.idle();
  assert.equal(capture.jobNames().filter((name) => !before.includes(name)).length, 1, "printed once");
  capture.removePrinted();
});
