// A sale at the counter in the real shell, with a printer chosen: the finished sale prints itself
// once, as one raw job on the capture queue, opening the drawer only when cash was taken.
// Runs under run-with-keyring and run-with-cupsd (see tests/e2e/CMakeLists.txt), with the
// stand-in back-end on the port the export was built for.

import { test } from "node:test";
import assert from "node:assert/strict";
import { drawerPulses as pulses } from "../lib/capture-queue.mjs";
import { choosePrinter, printingShell } from "../lib/printing-shell.mjs";

const printing = printingShell();

const dialog = '[role="dialog"]';
const done = '[role="region"][aria-label="Venda concluída"]';

async function addCoffeeAndCheckout() {
  await printing.page.click('section[aria-label="Mais vendidos hoje"] button', "Café Torrado 500 g");
  await printing.page.click('aside button, [role="complementary"] button', "Finalizar venda · F4");
}

async function confirmSale() {
  await printing.page.click(`${dialog} button`, "Confirmar");
  await printing.page.find(done);
}

test("a finished sale prints one receipt by itself, with the drawer pulse only for cash", async () => {
  const { session } = printing.shell;
  const { page, capture } = printing;
  await session.request("POST", "/url", { url: "balcora://app/login/" });
  await page.signIn("caixa@loja.test");
  await session.waitFor(`return !location.pathname.startsWith("/login")`);

  // The printer chosen in the device settings, printing by itself after each sale.
  await choosePrinter(session, printing.queue);

  await session.request("POST", "/url", { url: "balcora://app/pos/" });
  const before = capture.jobNames();

  // Part in Pix, part in cash with change: the cash opens the drawer.
  await addCoffeeAndCheckout();
  await page.click(`${dialog} [role="tab"]`, "Múltiplos");
  await page.choose("#pos-split-method", "pix");
  await page.type("#pos-split-amount", "10");
  await page.click(`${dialog} button`, "Adicionar", { exact: true });
  await page.choose("#pos-split-method", "dinheiro");
  await page.type("#pos-split-amount", "10");
  await page.click(`${dialog} button`, "Adicionar", { exact: true });
  await page.find(dialog + " *", "1,10");
  await confirmSale();
  const [cashJob] = await capture.newJobs(before, 1);
  assert.ok(cashJob, "the cash sale's receipt arrived");
  assert.deepEqual([...cashJob.subarray(0, 2)], [0x1b, 0x40], "ESC @ first");
  assert.ok(cashJob.toString("latin1").includes("Caf"), "the receipt names the product");
  assert.equal(pulses(cashJob), 1, "one drawer pulse for a sale paid partly in cash");

  // Pix only: no drawer. The second sale's job being the next one shows the first printed once.
  await page.click(`${done} button`, "Nova venda");
  await addCoffeeAndCheckout();
  await page.click(`${dialog} [role="tab"]`, "Pix", { exact: false });
  await confirmSale();
  const jobs = await capture.newJobs(before, 2);
  assert.equal(jobs.length, 2, "one more job for the second sale");
  assert.equal(pulses(jobs[1]), 0, "no drawer pulse for a Pix-only sale");

  // Back at the counter, nothing of either sale prints again.
  await page.click(`${done} button`, "Nova venda");
  await page.find('aside *, [role="complementary"] *', "Carrinho vazio");
  const receiptsOnScreen = await session.execute(`return document.querySelectorAll(${JSON.stringify(done)}).length`);
  assert.equal(receiptsOnScreen, 0);
  assert.deepEqual(capture.jobNames().filter((name) => !before.includes(name)).length, 2, "each sale printed once");
});
