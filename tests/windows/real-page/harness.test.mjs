// The harness's own promises, which the real-page tests of navigation, new windows and recovery
// rest on, checked against a loader played here in Node (no Wine): only the connection with the
// run's token speaks for the shell; the shell's NavigationStarting verdict holds for documents of
// every origin, top and frame, and it hears whether the user's gesture started each; messages go both ways and a script runs in the top document with
// its result, and the shell's messages are kept with the document they went to; the shell's save
// dialog is answered through the loader; a new window the shell handles never stays open; a dead renderer is reported and
// the next reload brings the page back at its address with the shell's scripts; a request the
// shell does not answer fails.

import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { EventEmitter } from "node:events";
import { connect } from "node:net";
import { waitUntil } from "../../e2e/lib/wait.mjs";
import { startRealPage } from "./harness.mjs";

// The shell as this loader plays it: one document script, the start page, every document of the
// app's origin allowed and every other refused, popups handled, a reload after a failed process.
function fakeShell(port, token, heard) {
  const child = new EventEmitter();
  child.stderr = new EventEmitter();
  child.kill = () => socket.destroy();
  const socket = connect(port, "127.0.0.1");
  socket.on("error", () => {});
  const send = (message) => socket.write(JSON.stringify(message) + "\n");
  const page = (url) =>
    `<p id="address">${url}</p><iframe id="frame"></iframe>` + (url.endsWith("/slow/") ? "" : "<a id=popup target=_blank href='/other/'>x</a>");
  const answer = {
    "script-added": () => send({ op: "navigate", url: "balcora://app/start/" }),
    "navigation-starting": (m) => send({ op: "navigation-decision", id: m.id, cancel: !m.url.startsWith("balcora://app/") }),
    "new-window": (m) => send({ op: "new-window-decision", id: m.id, handled: true }),
    "process-failed": () => send({ op: "reload" }),
    // The shell's save dialog, as the loader reports it: the path typed, or Cancel without one.
    "save-dialog": (m) => send({ op: "save-dialog-answered", id: m.id, shown: true, name: m.path ?? "cancelled" }),
    // The page asks; the shell answers with a message and runs a script in the top document.
    message: (m) => {
      const asked = JSON.parse(m.json);
      send({ op: "post-message", json: JSON.stringify({ answer: asked.ask, source: m.source }) });
      send({ op: "execute-script", id: 2, script: "document.querySelector('#address').textContent" });
    },
    request: (m) =>
      m.url.endsWith("/unserved/")
        ? send({ op: "response", id: m.id, handled: false })
        : send({ op: "response", id: m.id, handled: true, status: 200, reason: "OK", headers: "Content-Type: text/html; charset=utf-8", body: Buffer.from(page(m.url)).toString("base64") }),
    close: () => {
      socket.end();
      child.emit("exit", 0, null);
    },
  };
  let buffer = "";
  socket.on("data", (chunk) => {
    buffer += chunk;
    for (let end = buffer.indexOf("\n"); end >= 0; end = buffer.indexOf("\n")) {
      const message = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      heard.push(message);
      answer[message.ev]?.(message);
    }
  });
  socket.on("connect", () => {
    send({ op: "hello", token });
    send({ op: "add-script", id: 1, source: "window.__shellScript = location.origin;" });
  });
  return child;
}

// Another local process that reaches the port first, with a guess at the token.
function stranger(port) {
  const socket = connect(port, "127.0.0.1", () => socket.write(JSON.stringify({ op: "hello", token: "guess" }) + "\n"));
  socket.on("error", () => {});
  return new Promise((resolveClosed) => socket.on("close", resolveClosed));
}

const heard = [];
const problems = [];
let harness;
let strangerDropped;
before(async () => {
  const launch = (port, token) => {
    strangerDropped = stranger(port);
    return fakeShell(port, token, heard);
  };
  harness = await startRealPage({ launch, log: (line) => problems.push(line) });
  await harness.page.waitForURL(/\/start\/$/);
});
after(async () => {
  assert.deepEqual(await harness.close(), { code: 0, signal: null });
  assert.deepEqual(problems, []);
});

test("the shell's save dialog is answered through the loader, with a path or cancelled", async () => {
  assert.deepEqual(await harness.answerSaveDialog("C:\\saved\\a.csv"), { shown: true, name: "C:\\saved\\a.csv" });
  assert.deepEqual(await harness.answerSaveDialog(null), { shown: true, name: "cancelled" });
});

const address = () => harness.page.locator("#address").textContent();

test("a connection without this run's token is dropped, the loader's is taken", async () => {
  await strangerDropped;
  assert.equal(harness.state.hello.op, "hello");
});

test("documents wait for the shell's verdict: the app's pages load, another origin's never replace them", async () => {
  const { page, seen } = harness;
  const cases = [
    { go: () => page.evaluate(() => (location.href = "https://elsewhere.example/")), url: "https://elsewhere.example/", frame: false, cancelled: true },
    { go: () => page.evaluate(() => (document.getElementById("frame").src = "https://elsewhere.example/framed")), url: "https://elsewhere.example/framed", frame: true, cancelled: true },
    { go: () => page.evaluate(() => (document.getElementById("frame").src = "/inner/")), url: "balcora://app/inner/", frame: true, cancelled: false },
  ];
  for (const { go, url, frame, cancelled } of cases) {
    await go();
    await waitUntil(`the verdict on ${url}`, () => seen.navigations.find((n) => n.url === url), { seen: () => seen.navigations });
    // Playwright's evaluate runs as from the user's gesture.
    assert.deepEqual(seen.navigations.find((n) => n.url === url), { url, frame, userInitiated: true, cancelled });
  }
  assert.equal(await address(), "balcora://app/start/", "the top document stayed");
  assert.equal(await page.frameLocator("#frame").locator("#address").textContent(), "balcora://app/inner/");
  assert.equal(await page.evaluate(() => document.getElementById("frame").contentWindow.__shellScript), "https://app.balcora.test", "the shell's script ran in the frame");
});

test("the shell hears whether the user's gesture started a navigation, as WebView2's IsUserInitiated", async () => {
  const { page, cdp } = harness;
  const starting = (url) => heard.find((m) => m.ev === "navigation-starting" && m.url === url);
  // Playwright's own calls into the page count as the user's gesture for a few seconds, and a new
  // document starts without one: the cases below run in a fresh one, their scripts evaluated over
  // the DevTools session without a gesture, the click last.
  await page.reload();
  // A script by itself, a meta refresh, and a link the user clicks.
  const cases = [
    { url: "https://elsewhere.example/script", go: (url) => cdp.send("Runtime.evaluate", { expression: `location.assign(${JSON.stringify(url)})` }), userInitiated: false },
    {
      url: "https://elsewhere.example/refresh",
      go: (url) => cdp.send("Runtime.evaluate", { expression: `document.head.insertAdjacentHTML("beforeend", '<meta http-equiv="refresh" content="0;url=${url}">')` }),
      userInitiated: false,
    },
    {
      url: "https://elsewhere.example/link",
      go: async (url) => {
        await cdp.send("Runtime.evaluate", { expression: `document.body.insertAdjacentHTML("beforeend", '<a id="away" href="${url}">fora</a>')` });
        await page.click("#away");
      },
      userInitiated: true,
    },
  ];
  for (const { url, go, userInitiated } of cases) {
    await go(url);
    const asked = await waitUntil(`the shell asked about ${url}`, () => starting(url), { seen: () => heard.filter((m) => m.ev === "navigation-starting") });
    assert.equal(asked.userInitiated, userInitiated, url);
  }
  assert.equal(await address(), "balcora://app/start/", "the top document stayed");
});

test("the page's messages reach the shell with their document, the shell's reach the page's listener", async () => {
  const { page } = harness;
  const answered = await page.evaluate(
    () =>
      new Promise((resolve) => {
        window.chrome.webview.addEventListener("message", (event) => resolve(event.data), { once: true });
        window.chrome.webview.postMessage({ ask: 7 });
      }),
  );
  assert.deepEqual(answered, { answer: 7, source: "balcora://app/start/" });
  assert.deepEqual(harness.seen.posts, [{ url: "balcora://app/start/", json: JSON.stringify(answered) }], "kept with the document it went to");
  const done = await waitUntil("the script's result", () => heard.find((m) => m.ev === "script-done"), { seen: () => heard.map((m) => m.ev) });
  assert.deepEqual(done, { ev: "script-done", id: 2, ok: true, json: JSON.stringify("balcora://app/start/") });
});

test("a new window the shell handles never stays open", async () => {
  const { page, context, seen } = harness;
  const opened = context.waitForEvent("page");
  await page.locator("#popup").click();
  const popup = await opened;
  if (!popup.isClosed()) await popup.waitForEvent("close");
  assert.deepEqual(seen.newWindows, [{ url: "balcora://app/other/", handled: true }]);
  assert.deepEqual(context.pages(), [page]);
});

test("a request the shell's handler leaves unanswered fails in the page", async () => {
  const status = await harness.page.evaluate(() => fetch("/unserved/").then((r) => r.status, (e) => e.name));
  assert.equal(status, "TypeError");
});

test("a renderer that dies is reported, and the shell's reload brings the page back with its scripts", async () => {
  const dead = harness.page;
  await harness.cdp.send("Page.crash").catch(() => {});
  await waitUntil("the failure reported to the shell", () => heard.some((m) => m.ev === "process-failed" && m.kind === 1), { seen: () => heard.map((m) => m.ev) });
  await waitUntil("a new page", () => harness.page !== dead);
  await harness.page.waitForURL(/\/start\/$/);
  assert.equal(await address(), "balcora://app/start/");
  assert.equal(await harness.page.evaluate(() => window.__shellScript), "https://app.balcora.test");
});
