// Files and documents on the Windows executable under Wine, with its web view in a real Chromium
// page: an export saved through the system's save dialog (Wine's own, answered as a user would)
// holds exactly the bytes the interface made; a call still open when the page loads another
// document gets no answer there, and the new document's calls get their own; and a navigation the
// page starts by itself towards a foreign address leaves the app where it was, the shell handing
// the address to the default browser (a fake one that writes down what it is given).

import { before, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync } from "node:fs";
import { join, relative, resolve } from "node:path";
import { waitUntil } from "../../e2e/lib/wait.mjs";
import { calls, realPageSuite, signIn } from "./real-page-suite.mjs";

const prefix = process.env.WINEPREFIX ?? "";
const fakeBrowser = resolve(new URL("../fake-browser", import.meta.url).pathname);
const driveC = join(prefix, "drive_c");
const work = prefix ? mkdtempSync(join(driveC, "balcora-documents.")) : "";
const openedUrls = join(work, "opened-urls.txt");
// The Windows name of a folder or file under the prefix's drive C.
const windowsPath = (path) => "C:\\" + relative(driveC, path).split("/").join("\\");

before(() => {
  // Wine's handler of web links starts the first program of this list.
  execFileSync("wine", ["reg", "add", "HKCU\\Software\\Wine\\WineBrowser", "/v", "Browsers", "/d", fakeBrowser, "/f"], {
    stdio: "ignore",
  });
});
const suite = realPageSuite({ env: { BALCORA_OPENED_URLS: openedUrls } });

const RAW_WRITE = "/__ipc__/plugin%3Afs%7Cwrite_file";
const answersIn = (posts) =>
  posts.map((post) => JSON.parse(post.json).__balcoraAnswer).filter((answer) => answer && typeof answer === "object");
const openedInBrowser = () => (existsSync(openedUrls) ? readFileSync(openedUrls, "utf8").split("\n").filter(Boolean) : []);

test("the margin report's CSV is saved through the save dialog, byte for byte as the page made it", async () => {
  const { page, harness } = suite;
  await signIn(page, "admin@loja.test");
  await page.goto("/reports/margem/?from=2025-06-01&to=2025-06-30");
  const save = page.getByRole("button", { name: "Exportar CSV" });
  await waitUntil("the report loaded and its CSV offered", () => save.isEnabled());

  const folder = join(work, "Relatórios");
  mkdirSync(folder);
  const chosen = join(folder, "margem de junho.csv");
  const writesBefore = harness.seen.requests.filter((r) => r.url.endsWith(RAW_WRITE)).length;
  await save.click();
  const dialog = await harness.answerSaveDialog(windowsPath(chosen));
  assert.equal(dialog.shown, true, "the system's save dialog came");
  assert.equal(dialog.name, "margem-2025-06-01-a-2025-06-30.csv", "the name the page suggested");
  assert.match(dialog.type, /^Planilha \(CSV\)/, "the page's file type");
  assert.equal(dialog.ownedByWindow, true, "the dialog belongs to the app's window");

  const write = await waitUntil(
    "the page's write of the chosen file",
    () => harness.seen.requests.filter((r) => r.url.endsWith(RAW_WRITE))[writesBefore],
    { seen: () => harness.seen.requests.filter((r) => r.method === "POST") },
  );
  assert.equal(write.status, 200);
  const [dialogCall] = calls(harness, "plugin:dialog|save").slice(-1);
  assert.deepEqual(dialogCall.args.options.filters, [{ name: "Planilha (CSV)", extensions: ["csv"] }]);
  const made = Buffer.from(write.body, "base64");
  const onDisk = await waitUntil("the saved file", () => existsSync(chosen) && readFileSync(chosen));
  assert.deepEqual([...onDisk], [...made], "the file holds the bytes the page handed to the shell");
  // The interface's CSV: a byte-order mark, ";" between fields, CR LF between lines.
  assert.deepEqual([...onDisk.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
  const lines = onDisk.toString("utf8").slice(1).split("\r\n");
  assert.equal(lines[0], "Produto;Quantidade;Receita líquida;Custo;Margem;Margem %;Taxa de cartão;Margem após taxa;Margem após taxa %");
  assert.ok(lines.some((line) => line.startsWith('"Café Torrado 500 g";')), lines.join("\n"));
  assert.ok(!onDisk.toString("latin1").replaceAll("\r\n", "").includes("\n"), "no bare line feed");
  assert.deepEqual(readdirSync(folder), ["margem de junho.csv"], "nothing else left beside it");
});

test("a call still open across a full page load is never answered into the next document", async () => {
  const { page, harness } = suite;
  await page.goto("/reports/margem/");
  await page.waitForFunction(() => window.__BALCORA_SHELL__ === true);
  const first = new URL(page.url()).pathname;
  // The save dialog holds the first document's call for as long as the test leaves it open.
  const savesBefore = calls(harness, "plugin:dialog|save").length;
  await page.evaluate(() => {
    window.__heldCall = window.__BALCORA__.invoke("plugin:dialog|save", { options: { defaultPath: "primeiro.csv" } });
  });
  const held = await waitUntil("the shell holding the first document's call", () => calls(harness, "plugin:dialog|save")[savesBefore]);
  assert.equal(held.source, `balcora://app${first}`);

  // The page loads another document as the interface's own location.assign does.
  await page.evaluate(() => setTimeout(() => location.assign("/settings/"), 0));
  await page.waitForURL((url) => url.pathname === "/settings/");
  await page.waitForFunction(() => window.__BALCORA_SHELL__ === true);
  await page.evaluate(() => {
    window.__heard = [];
    window.chrome.webview.addEventListener("message", (event) => window.__heard.push(event.data));
  });
  assert.equal(await page.evaluate(() => window.__BALCORA__.invoke("plugin:app|version")), "0.2.1");

  // The first document's call ends now: its answer has no document to go to.
  const dialog = await harness.answerSaveDialog(null);
  assert.equal(dialog.shown, true);
  // Answered in order on the shell's window thread: once this call is answered, the held one's
  // answer has been posted or dropped.
  assert.equal(await page.evaluate(() => window.__BALCORA__.invoke("plugin:app|version")), "0.2.1");
  const versions = calls(harness, "plugin:app|version").slice(-2);
  assert.ok(versions.every((call) => call.source === "balcora://app/settings/"));
  assert.ok(versions.every((call) => call.id.split(".")[0] !== held.id.split(".")[0]), "the new document numbers its calls apart");

  const posted = answersIn(harness.seen.posts);
  assert.deepEqual(posted.filter((answer) => answer.id === held.id), [], "the shell posted no answer to the gone document's call");
  for (const version of versions) {
    assert.deepEqual(posted.filter((answer) => answer.id === version.id), [{ id: version.id, ok: true, text: JSON.stringify("0.2.1") }]);
  }
  const heard = answersIn((await page.evaluate(() => window.__heard)).map((data) => ({ json: JSON.stringify(data) })));
  assert.deepEqual(heard.map((answer) => answer.id).filter((id) => id === held.id), [], "the new document heard nothing of it");
});

test("a navigation the page starts by itself to a foreign address leaves the app on its page", async () => {
  const { page, harness } = suite;
  // Each from a fresh document, its script evaluated over the DevTools session without a gesture:
  // Playwright's own calls into the page count as the user's for a few seconds.
  const evaluate = (expression) => harness.cdp.send("Runtime.evaluate", { expression });
  const ways = [
    ["a meta refresh", "https://example.test/refresh", (url) => `document.head.insertAdjacentHTML("beforeend", '<meta http-equiv="refresh" content="0;url=${url}">')`],
    ["a script", "https://example.test/script", (url) => `setTimeout(() => location.assign("${url}"), 0)`],
    [
      "a form",
      "https://example.test/form",
      (url) => `{ const form = document.createElement("form"); form.method = "post"; form.action = "${url}"; document.body.append(form); form.submit(); }`,
    ],
  ];
  for (const [way, url, script] of ways) {
    await page.goto("/settings/");
    await evaluate(script(url));
    const verdict = await waitUntil(`the shell's verdict on ${way}`, () => harness.seen.navigations.find((n) => n.url === url), {
      seen: () => harness.seen.navigations,
    });
    assert.deepEqual(verdict, { url, frame: false, userInitiated: false, cancelled: true }, way);
    await waitUntil(`${way}'s address in the default browser`, () => openedInBrowser().includes(url), { seen: openedInBrowser });
    assert.equal(new URL(page.url()).pathname, "/settings/", `${way} left the app on its page`);
    assert.equal(await page.evaluate(() => window.__BALCORA__.invoke("plugin:app|version")), "0.2.1", `the bridge still answers after ${way}`);
  }
  assert.deepEqual(openedInBrowser(), ways.map(([, url]) => url), "each address handed to the browser once");
});
