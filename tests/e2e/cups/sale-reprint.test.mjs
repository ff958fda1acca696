// Reprinting a sale's receipt from the sale page in the real shell, with a printer chosen: the
// reprint goes straight to the printer as one raw job, and never opens the cash drawer, even for a
// sale paid in cash with the drawer option on (a reprint takes no money).
// Runs under run-with-keyring and run-with-cupsd (see tests/e2e/CMakeLists.txt), with the
// stand-in back-end on the port the export was built for.

import { test } from "node:test";
import assert from "node:assert/strict";
import { drawerPulses } from "../lib/capture-queue.mjs";
import { choosePrinter, printingShell } from "../lib/printing-shell.mjs";

const printing = printingShell();

// A seeded sale of the demo store: authorised, no NFC-e number, paid in cash ("dinheiro").
const CASH_SALE = { id: "sale-1002", product: "Queijo Minas Frescal" };

test("the sale page reprints a cash sale's receipt as one raw job, without a drawer pulse", async () => {
  const { session } = printing.shell;
  const { page, capture } = printing;
  await session.request("POST", "/url", { url: "balcora://app/login/" });
  await page.signIn("gerente@loja.test");
  await session.waitFor(`return !location.pathname.startsWith("/login")`);
  // The drawer option is on: a cash payment at the counter would open it.
  await choosePrinter(session, printing.queue);

  await session.request("POST", "/url", { url: `balcora://app/reports/sales/view/?id=${CASH_SALE.id}` });
  await page.find("main *, body *", CASH_SALE.product);
  const before = capture.jobNames();

  await page.click("button", "Imprimir comprovante", { exact: true });
  await page.find('[role="status"] *', "Comprovante impresso");
  const [job] = await capture.newJobs(before, 1);
  assert.ok(job, "the reprinted receipt arrived on the capture queue");
  assert.ok(await capture.idle(), "the scheduler finished its jobs");
  assert.equal(capture.jobNames().filter((name) => !before.includes(name)).length, 1, "exactly one job");

  assert.deepEqual([...job.subarray(0, 2)], [0x1b, 0x40], "ESC @ first");
  assert.ok(job.toString("latin1").includes("Queijo Minas"), "the receipt names the product");
  assert.equal(drawerPulses(job), 0, "no drawer pulse on a reprint, though the sale was paid in cash");
});
