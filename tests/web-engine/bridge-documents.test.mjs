// Each system's page scripts, as the shell injects them, in a JavaScript engine with two documents
// one after the other, the way a full page load (the ERP connection card's, the consent page's
// `location.assign`) replaces one: a slow call made in the first document must never answer a
// call of the second. The shell's half is the shell's own code (bridge_shell_standin), which
// prints the scripts and answers every message as that system's shell does.
//   BALCORA_BRIDGE_STANDIN=<bridge_shell_standin> node --test bridge-documents.test.mjs

import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { createInterface } from "node:readline";
import { webcrypto } from "node:crypto";
import vm from "node:vm";

const standin = process.env.BALCORA_BRIDGE_STANDIN;
const APP_PAGE = "balcora://app/settings/index.html";

// The shell's half for `system`: its scripts, and answer(message, result) → what it hands back.
async function startShell(system) {
  const child = spawn(standin, [system], { stdio: ["pipe", "pipe", "inherit"] });
  const lines = createInterface({ input: child.stdout })[Symbol.asyncIterator]();
  const next = async () => {
    const { value, done } = await lines.next();
    assert.ok(!done, "the shell's stand-in ended early");
    return JSON.parse(value);
  };
  const { scripts } = await next();
  return {
    scripts,
    async answer(message, result) {
      child.stdin.write(JSON.stringify({ message, result }) + "\n");
      return next();
    },
    // The script the shell runs in the page shown to send `payload` on channel `id`.
    async channelScript(id, payload) {
      child.stdin.write(JSON.stringify({ channel: id, payload }) + "\n");
      return (await next()).script;
    },
    stop: () => child.stdin.end(),
  };
}

// One document: a context per script world, sharing the document and its window's built-ins;
// `pageGlobals` and `bridgeGlobals` are what the system gives each world (WebKit's message
// handler exists in the bridge's world alone; WebView2 has one world, with chrome.webview).
function loadDocument(shell, { href = APP_PAGE, top = true, pageGlobals = {}, bridgeGlobals = {} } = {}) {
  const document = new EventTarget();
  const world = (globals) => {
    // Raw calls (fetch) are not what this test is about: none is made.
    const fetch = () => Promise.reject("no raw call in this test");
    const context = { document, location: { href }, EventTarget, CustomEvent, structuredClone, crypto: webcrypto, console, fetch };
    context.window = context;
    context.top = top ? context : {};
    return vm.createContext(Object.assign(context, globals));
  };
  const page = world(pageGlobals);
  const bridge = world(bridgeGlobals);
  for (const script of shell.scripts) vm.runInContext(script.source, script.world === "bridge" ? bridge : page);
  const invoke = vm.runInContext("(command, args) => window.__BALCORA__.invoke(command, args)", page);
  const channel = vm.runInContext("(callback) => window.__BALCORA__.channel(callback)", page);
  return {
    hasBridge: vm.runInContext("typeof window.__BALCORA__", page) === "object",
    invoke,
    channel,
    // What the shell's evaluate_javascript or ExecuteScript does with a script in this page.
    run: (script) => vm.runInContext(script, page),
  };
}

// WebKitGTK: every message gets a reply of its own, which WebKit hands to the document that posted it.
function webkitView(shell) {
  const posted = [];
  const handler = { postMessage: (message) => new Promise((resolve, reject) => posted.push({ message, resolve, reject })) };
  return {
    posted,
    listeners: () => 0,
    load: (options = {}) => loadDocument(shell, { ...options, bridgeGlobals: { webkit: { messageHandlers: { balcora: handler } } } }),
    async answer(index, result) {
      const { message, resolve, reject } = posted[index];
      const reply = await shell.answer(message, result);
      assert.equal(reply.refused, undefined, `the shell refused ${JSON.stringify(message)}`);
      if (reply.ok) resolve(reply.text);
      else reject(reply.text);
    },
  };
}

// WebView2: one chrome.webview for the whole view, whose "message" listeners belong to the top
// document it shows; the shell posts each answer to whatever document that is by then.
function webView2(shell) {
  const posted = [];
  let listeners = [];
  let loading = [];
  const webview = {
    postMessage: (message) => posted.push({ message: JSON.parse(JSON.stringify(message)) }),
    addEventListener: (type, listener) => type === "message" && loading.push(listener),
  };
  return {
    posted,
    listeners: () => listeners.length + (loading === listeners ? 0 : loading.length),
    load(options = {}) {
      loading = [];
      const document = loadDocument(shell, { ...options, pageGlobals: { chrome: { webview } } });
      // A frame's listeners would hear its own frame's messages, never the top document's.
      if (options.top !== false) listeners = loading;
      return document;
    },
    async answer(index, result) {
      const reply = await shell.answer(posted[index].message, result);
      assert.equal(reply.refused, undefined, `the shell refused ${JSON.stringify(posted[index].message)}`);
      for (const listener of [...listeners]) listener({ data: JSON.parse(JSON.stringify(reply)) });
    },
  };
}

// The promise's outcome once every answer handed over so far has run its course, or "pending";
// values are compared as plain data, whichever document's realm made them.
const plain = (value) => JSON.parse(JSON.stringify(value));
const settle = (promise) =>
  Promise.race([
    promise.then((value) => ({ value: plain(value) }), (error) => ({ error: plain(error) })),
    new Promise((resolve) => setImmediate(() => setImmediate(() => resolve("pending")))),
  ]);

for (const [system, makeView] of [["linux", webkitView], ["windows", webView2]]) {
  test(`${system}: a slow call of a document that is gone never answers a call of the next one`, async () => {
    const shell = await startShell(system);
    try {
      const view = makeView(shell);
      const first = view.load();
      const slow = first.invoke("plugin:updater|check", { timeout: 30000 });
      assert.equal(view.posted.length, 1);

      // The full load of the next page, then its first call, before the slow one is answered.
      const second = view.load();
      const secret = second.invoke("secure_get", { key: "erp_refresh_token" });
      assert.equal(view.posted.length, 2);

      await view.answer(0, { ok: { rid: 3, currentVersion: "0.2.1", version: "0.3.0" } });
      assert.equal(await settle(secret), "pending", "the update check's answer reached the next document's call");
      await view.answer(1, { ok: "token-do-segundo-documento" });
      assert.deepEqual(await settle(secret), { value: "token-do-segundo-documento" });
      // The first document is gone: whatever its call became, nobody waits for it.
      void slow.catch(() => {});

      // The progress of a download the first document started goes to whatever page is shown:
      // it must not reach a channel the second document opened.
      const heard = [];
      const firstChannel = first.channel(() => heard.push("first"));
      const secondChannel = second.channel((message) => heard.push(plain(message)));
      second.run(await shell.channelScript(firstChannel.id, { event: "Progress", data: { chunkLength: 4096 } }));
      second.run(await shell.channelScript(secondChannel.id, { event: "Finished" }));
      assert.deepEqual(heard, [{ event: "Finished" }]);

      // Errors and every kind of JSON value reach their own call too.
      const failing = second.invoke("settings_get", { key: "printer" });
      const listing = second.invoke("printers_list");
      await view.answer(3, { ok: [{ name: "Térmica", isDefault: true, port: null }] });
      await view.answer(2, { error: "O arquivo de configurações não pôde ser lido" });
      assert.deepEqual(await settle(listing), { value: [{ name: "Térmica", isDefault: true, port: null }] });
      assert.deepEqual(await settle(failing), { error: "O arquivo de configurações não pôde ser lido" });
    } finally {
      shell.stop();
    }
  });
}

test("windows: the scripts do nothing in a frame or in a document of another origin", async () => {
  const shell = await startShell("windows");
  try {
    const view = webView2(shell);
    const app = view.load();
    assert.equal(app.hasBridge, true);
    const listening = view.listeners();
    for (const options of [{ top: false }, { href: "https://elsewhere.example/", top: false }]) {
      const frame = view.load(options);
      assert.equal(frame.hasBridge, false, `a bridge in ${JSON.stringify(options)}`);
    }
    assert.equal(view.listeners(), listening, "a frame listens to the web view's messages");
    const elsewhere = view.load({ href: "https://elsewhere.example/" });
    assert.equal(elsewhere.hasBridge, false, "a bridge in a top document of another origin");
    assert.equal(view.listeners(), 0);
    assert.equal(view.posted.length, 0);
  } finally {
    shell.stop();
  }
});
