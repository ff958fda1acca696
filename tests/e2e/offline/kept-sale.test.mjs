// A sale confirmed on a computer that sells through the server, while the web view's storage is
// slow, and the power cut the moment the server has recorded it: the whole process family killed
// at once, before its answer reaches the counter. The sale's key is on disk before the sale goes
// out however long the storage takes, so after the restart the counter asks the server with it,
// says the sale was recorded and offers its receipt; nothing is rung again, and the register's
// expected cash is what the receipts add up to.
//
// The storage is made slow two ways: the web view's network process (where IndexedDB and local
// storage live) stopped for a stall longer than the storage was ever given before, and the disk
// kept busy with synchronous writes.
//
// The stand-in runs inside this process behind a relay (lib/link.mjs) on the interface's port.

import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { join } from "node:path";
import { countLines } from "../../../backend-stub/src/routes/cash-register.ts";
import currency from "../../../user-fe/shared/format/currency.ts";
import shortIds from "../../../user-fe/shared/sales/sale-short-id.ts";
import { CASH_TEXTS, COMPLETE_TEXTS, PAYMENT_TEXTS, POS_TEXTS } from "./texts.mjs";
import { COFFEE, cart, dialog, done, linkedStandIn, pageText, tiles } from "./linked-stand-in.mjs";
import { killPid } from "../lib/processes.mjs";
import { pageDriver } from "../lib/page.mjs";
import { scaled } from "../lib/limits.mjs";
import { startShell } from "../lib/shell.mjs";
import { signInThroughServer } from "./device.mjs";
import { waitUntil } from "../lib/wait.mjs";

const { formatCurrency } = currency;
const { saleShortId } = shortIds;

const OPENING_CHANGE = 150;
// How long the storage stalls: longer than any keep was given before (3 s), within what the
// counter now waits for it.
const STALL_MS = 3500;

const standIn = linkedStandIn();

async function openRegister(session, page) {
  await page.click("nav a", "Caixa", { exact: true });
  await page.click("button", CASH_TEXTS.openButton, { exact: true });
  await page.type("#cash-opening-change", String(OPENING_CHANGE));
  await page.click(`${dialog} button[type=submit]`, CASH_TEXTS.open);
  await session.waitFor(`return document.body.innerText.includes(${JSON.stringify(CASH_TEXTS.openedNotice(""))})`);
  await page.click("nav a", "Ponto de Venda", { exact: true });
}

function assertExpectedCash(sessionId, cashOnReceipts) {
  const session = standIn.stub.state.cashSessions.find((candidate) => candidate.id === sessionId);
  const cash = countLines(standIn.stub.state, session).find((line) => line.method === "dinheiro");
  const cents = (amount) => Math.round(amount * 100);
  assert.equal(cents(cash.expected), cents(OPENING_CHANGE) + cents(cashOnReceipts), "the expected cash is the opening change and the cash receipts");
}

// Synchronous writes in the shell's home until stopped: the disk the web view writes to, busy.
function busyDisk(home) {
  const script = `while :; do dd if=/dev/zero of=${JSON.stringify(join(home.root, "busy"))} bs=1M count=64 oflag=dsync status=none; done`;
  const writer = spawn("sh", ["-c", script], { stdio: "ignore", detached: true });
  return () => killPid(-writer.pid, "SIGKILL");
}

// Each way of slowing the storage, started before "Confirmar venda" is clicked and ended by the
// function it answers.
const SLOW_STORAGE = [
  [
    "the web view's network process stopped",
    async (shell) => {
      const network = shell.networkProcesses();
      assert.ok(network.length > 0, "the web view has a network process");
      for (const pid of network) killPid(pid, "SIGSTOP");
      return () => network.forEach((pid) => killPid(pid, "SIGCONT"));
    },
  ],
  ["the disk kept busy with synchronous writes", async (_shell, home) => busyDisk(home)],
  [
    "both at once",
    async (shell, home) => {
      const idle = busyDisk(home);
      const network = shell.networkProcesses();
      for (const pid of network) killPid(pid, "SIGSTOP");
      return () => {
        network.forEach((pid) => killPid(pid, "SIGCONT"));
        idle();
      };
    },
  ],
];

for (const [name, slowDown] of SLOW_STORAGE) {
  test(`with ${name} and the power cut once the server has the sale, the restarted counter says it was recorded and rings nothing again`, { timeout: scaled(240_000) }, async () => {
    standIn.link.setMode("forward");
    const home = standIn.newHome();
    const { state } = standIn.stub;
    for (const session of state.cashSessions) {
      if (session.status !== "open") continue;
      session.status = "closed";
      session.closedAt = new Date().toISOString();
    }
    let shell = await startShell(home);
    let page = pageDriver(shell.session);
    let speedUp = () => {};
    try {
      // A computer without a credential: the counter sells through the server.
      await signInThroughServer(shell.session, page, "caixa@loja.test");
      const sessionsBefore = new Set(state.cashSessions.map((session) => session.id));
      await openRegister(shell.session, page);
      const register = state.cashSessions.find((session) => !sessionsBefore.has(session.id));
      assert.ok(register, "the register was opened on the server");

      await page.find(`${cart} *`, POS_TEXTS.emptyCart);
      await page.click(tiles, COFFEE);
      await page.find(`${cart} *`, COFFEE);
      await page.click(`${cart} button`, POS_TEXTS.checkout);
      await page.click(`${dialog} [role="tab"]`, "Dinheiro");
      const salesBefore = state.sales.length;
      standIn.link.setMode("hold-sale-answers");
      speedUp = await slowDown(shell, home);
      const stalledAt = Date.now();
      // Not awaited: with the network process stopped the click's own answer waits on it too.
      const confirmed = page.click(`${dialog} button`, PAYMENT_TEXTS.confirm).catch(() => {});
      // The stall is the fault injected, not a wait for something: it lasts its length, then the
      // storage goes on.
      await new Promise((resolve) => setTimeout(resolve, Math.max(0, STALL_MS - (Date.now() - stalledAt))));
      speedUp();
      speedUp = () => {};
      await confirmed;
      await waitUntil("the sale on the server", () => state.sales.length > salesBefore, {
        timeoutMs: 60_000,
        intervalMs: 5,
        seen: () => `${state.sales.length - salesBefore} new sale(s)`,
      });
      await shell.powerCut();
      assert.equal(state.sales.length, salesBefore + 1, "the server recorded the sale once");
      const recorded = state.sales.at(-1);

      standIn.link.setMode("forward");
      shell = await startShell(home);
      page = pageDriver(shell.session);
      await page.click("nav a", "Ponto de Venda", { exact: true });
      await page.find('[role="status"] p', POS_TEXTS.recordedSaleTold(saleShortId(recorded.id), formatCurrency(recorded.total)));
      const shown = await pageText(shell.session);
      assert.ok(!shown.includes(POS_TEXTS.recoveredPrefix), `the recorded sale is not offered to be rung again:\n${shown}`);
      await page.click('[role="status"] button', POS_TEXTS.seeReceipt);
      await page.find(`${done} h2`, COMPLETE_TEXTS.done);
      await page.click(`${done} button`, "Nova venda");
      await page.find(`${cart} *`, POS_TEXTS.emptyCart);

      assert.equal(state.sales.length, salesBefore + 1, "nothing was rung again");
      assertExpectedCash(register.id, recorded.total);
    } catch (error) {
      console.log(`the page showed:\n${await pageText(shell.session)}`);
      throw error;
    } finally {
      speedUp();
      standIn.link.setMode("forward");
      await shell.stop().catch(() => {});
    }
  });
}
