// This computer's settings in the real shell: the printer chosen on the settings page prints the
// test page as one raw job on the capture queue (with the drawer pulse only while the drawer
// option is on), start at login writes and removes the XDG autostart entry, and the application
// log is saved to the file chosen in the save dialog.
// Runs under run-with-keyring and run-with-cupsd (see tests/e2e/CMakeLists.txt), with the
// stand-in back-end on the port the export was built for.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { pageDriver } from "../lib/page.mjs";
import { invoke, makeHome, startShell } from "../lib/shell.mjs";
import { startStandInProcess } from "../lib/stand-in-process.mjs";
import { waitUntil } from "../lib/wait.mjs";

const capture = process.env.BALCORA_CUPS_CAPTURE;
const queue = process.env.BALCORA_CUPS_DEFAULT;

let stub;
let shell;
let page;
const home = makeHome();
const answerFile = join(home.root, "save-dialog-answer");
const printedHere = [];

before(async () => {
  assert.ok(capture && queue, "run under run-with-cupsd with a default queue");
  stub = await startStandInProcess();
  shell = await startShell(home, { extraEnv: { CUPS_SERVER: process.env.CUPS_SERVER, BALCORA_TEST_SAVE_DIALOG_ANSWER: answerFile } });
  page = pageDriver(shell.session);
  await shell.session.request("POST", "/url", { url: "balcora://app/login/" });
  await page.signIn("gerente@loja.test");
  await shell.session.waitFor(`return !location.pathname.startsWith("/login")`);
  await shell.session.request("POST", "/url", { url: "balcora://app/settings/" });
});
after(async () => {
  await shell?.stop();
  stub?.kill("SIGTERM");
  home.remove();
  for (const name of printedHere) rmSync(join(capture, name), { force: true });
});

const jobNames = () => (existsSync(capture) ? readdirSync(capture).filter((f) => /^job-\d+\.bin$/.test(f)) : []);

async function nextJob(known) {
  const name = await waitUntil("a job on the capture queue", () => jobNames().find((n) => !known.includes(n)));
  printedHere.push(name);
  return readFileSync(join(capture, name));
}

async function storedPrinterSetting() {
  const [body, ...args] = invoke("settings_get", { key: "printer" });
  const answer = await shell.session.evaluate(body, ...args);
  assert.equal(answer.error, undefined, answer.error);
  return typeof answer.value === "string" ? JSON.parse(answer.value) : null;
}

// Notices sit over the bottom of the page for a few seconds; they are closed before a click that
// may lie under them.
async function clickClear(selector, text) {
  await shell.session.execute(`document.querySelectorAll('[role="status"][aria-live] button').forEach((b) => b.click())`);
  await shell.session.waitFor(`return document.querySelectorAll('[role="status"][aria-live] > *').length === 0`);
  await page.click(selector, text);
}

const PULSE = Buffer.from([0x1b, 0x70, 0x00, 0x32, 0xfa]);
const PC860 = Buffer.from([0x1b, 0x74, 0x03]);

test("the chosen printer prints the test page, with the drawer pulse only while the option is on", async () => {
  await page.find("#printer-name option", `${queue} (padrão)`);
  await page.choose("#printer-name", queue);
  await waitUntil("the printer saved in the device settings", async () => (await storedPrinterSetting())?.printer === queue, { seen: storedPrinterSetting });
  await page.choose("#printer-codepage", "cp860");
  await waitUntil("the code page saved", async () => (await storedPrinterSetting())?.codepage === "cp860", { seen: storedPrinterSetting });

  const before = jobNames();
  await clickClear("button", "Imprimir página de teste");
  const job = await nextJob(before);
  await page.find('[role="status"]', "Página de teste enviada para a impressora.");
  const firstText = job.indexOf("TESTE DE IMPRESSORA", 0, "latin1");
  assert.deepEqual([...job.subarray(0, 2)], [0x1b, 0x40], "ESC @ first");
  assert.ok(firstText > 0, "the test page's title is printed");
  const pulse = job.indexOf(PULSE);
  assert.ok(pulse > 0 && pulse < firstText, "the drawer pulse comes before the first text");
  const codePage = job.indexOf(PC860);
  assert.ok(codePage > 0 && codePage < firstText, "PC860 is chosen before the first text");

  await clickClear('button[role="switch"]#printer-drawer');
  await waitUntil("the drawer option saved off", async () => (await storedPrinterSetting())?.openDrawerOnCash === false, { seen: storedPrinterSetting });
  const known = jobNames();
  await clickClear("button", "Imprimir página de teste");
  const withoutDrawer = await nextJob(known);
  assert.equal(withoutDrawer.indexOf(PULSE), -1, "no drawer pulse with the option off");
});

test("start at login writes the autostart entry and removes it again", async () => {
  const entry = join(home.env.XDG_CONFIG_HOME, "autostart", "Balcora.desktop");
  assert.equal(existsSync(entry), false);
  await clickClear('button[role="switch"]#this-computer-autostart');
  await waitUntil("the autostart entry", () => existsSync(entry));
  assert.match(readFileSync(entry, "utf8"), /^Exec=/m);
  await page.find('#this-computer-autostart[aria-checked="true"]');
  await clickClear('button[role="switch"]#this-computer-autostart');
  await waitUntil("the autostart entry removed", () => !existsSync(entry));
  await page.find('#this-computer-autostart[aria-checked="false"]');
});

test("the application log is saved, with its header, to the file chosen in the save dialog", async () => {
  const target = join(home.root, "log-do-app.txt");
  writeFileSync(answerFile, target + "\n");
  await clickClear("button", "Salvar log do app");
  const text = await waitUntil("the saved log file", () => existsSync(target) && readFileSync(target, "utf8"));
  const lines = text.split("\n");
  assert.match(lines[0], /^Balcora \d+\.\d+\.\d+/);
  assert.equal(lines[1], "Computador não registrado");
  assert.equal(lines[2], "Loja loja-demo · operador gerente@loja.test");
  assert.match(lines[3], /^Salvo em \d{4}-\d{2}-\d{2}T/);
  assert.match(lines[4], /^Sistema .+/);
  assert.ok(lines.slice(5).some((line) => /Balcora .* started/.test(line)), "the shell's own log follows the header");
  await page.find("body", "Log salvo. Envie o arquivo para o suporte.");
});
