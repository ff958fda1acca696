// The real shell under Xvfb, driven through WebKitWebDriver: the embedded interface, the
// bridge, persistent storage, single instance and the start line.

import { test, after } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { executable, homeTracker, identifier, invoke, runDirect, startLines, startShell } from "./lib/shell.mjs";

const home = homeTracker(after);


test("the window shows the embedded interface and the bridge answers", async () => {
  const h = home();
  const shell = await startShell(h);
  try {
    const { session } = shell;
    // The window opened the configured page (the interface may then move on, to sign-in).
    assert.equal(await session.execute("return performance.getEntriesByType('navigation')[0].name"), "balcora://app/index.html");
    assert.equal(await session.execute("return location.origin"), "balcora://app");
    // Without a session the root page forwards to sign-in, whose heading names the tab.
    await session.waitFor("return document.title === 'Entrar · Balcora'");
    // Opens at the configured size and cannot be made smaller than the minimum.
    const opened = await session.request("GET", "/window/rect");
    assert.deepEqual([opened.width, opened.height], [1366, 768]);
    const shrunk = await session.request("POST", "/window/rect", { width: 800, height: 500 });
    assert.ok(shrunk.width >= 1024 && shrunk.height >= 640, JSON.stringify(shrunk));
    assert.deepEqual(await session.evaluate(...invoke("updater_configured", {})), { value: true });
    assert.deepEqual(await session.evaluate(...invoke("plugin:app|version", {})), { value: "0.2.1" });

    // Refused before any command runs: not in the capability, or ill-typed arguments.
    const unknown = await session.evaluate(...invoke("no_such_command", {}));
    assert.match(unknown.error, /no_such_command/);
    assert.equal(unknown.value, undefined);
    const dialog = await session.evaluate(...invoke("plugin:dialog|message", { message: "x" }));
    assert.match(dialog.error, /plugin:dialog\|message/);
    const badArgs = await session.evaluate(...invoke("settings_get", { key: 5 }));
    assert.equal(
      badArgs.error,
      "invalid args `key` for command `settings_get`: invalid type: integer `5`, expected a string",
    );

    // alert and confirm go to the dialog's message command, which the capability refuses:
    // alert returns at once and shows nothing; confirm answers a promise, never a boolean.
    const dialogs = await session.evaluate(`
      const alerted = alert("oi");
      const pending = confirm("certeza?");
      const isPromise = pending instanceof Promise;
      const outcome = await pending.then((v) => "resolved:" + v, (e) => "rejected:" + e);
      return { alerted: alerted === undefined, isPromise, outcome };`);
    assert.equal(dialogs.value.alerted, true);
    assert.equal(dialogs.value.isPromise, true);
    assert.match(dialogs.value.outcome, /^rejected:.*plugin:dialog\|message/);

    // The page is a secure context with the storage and crypto the interface relies on.
    const features = await session.evaluate(`return {
      secure: window.isSecureContext,
      subtle: typeof crypto.subtle?.digest === "function",
      uuid: typeof crypto.randomUUID === "function",
      locks: typeof navigator.locks?.request === "function",
      indexedDB: typeof indexedDB?.open === "function",
    };`);
    assert.deepEqual(features.value, { secure: true, subtle: true, uuid: true, locks: true, indexedDB: true });
  } finally {
    await shell.stop();
  }
});

test("the asset server answers routes, files and unknown paths from the table", async () => {
  const h = home();
  const shell = await startShell(h);
  try {
    const answers = await shell.session.evaluate(`
      const rootPage = await (await fetch("/index.html")).text();
      const probe = async (path) => {
        const r = await fetch(path);
        const text = await r.text();
        return { status: r.status, type: r.headers.get("content-type"), root: text === rootPage };
      };
      return {
        root: await probe("/"),
        unknown: await probe("/nao/existe"),
        climbing: await probe("/../../../etc/passwd"),
        encoded: await probe("/%2e%2e/%2e%2e/etc/passwd"),
        notFound: await probe("/404"),
      };`);
    const a = answers.value;
    assert.equal(a.root.status, 200);
    assert.match(a.root.type, /^text\/html/);
    assert.equal(a.root.root, true);
    assert.equal(a.unknown.root, true, "an unknown path gets the root page");
    assert.equal(a.climbing.root, true);
    assert.equal(a.encoded.root, true);
    assert.equal(a.notFound.root, false, "/404 is a route of the export");
  } finally {
    await shell.stop();
  }
});

test("storage written in one run is read in the next", async () => {
  const h = home();
  let shell = await startShell(h);
  try {
    const written = await shell.session.evaluate(`
      localStorage.setItem("erp_probe", "guardado");
      await new Promise((resolve, reject) => {
        const open = indexedDB.open("probe-db", 1);
        open.onupgradeneeded = () => open.result.createObjectStore("things");
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const tx = open.result.transaction("things", "readwrite");
          tx.objectStore("things").put({ name: "caixa" }, "k1");
          tx.oncomplete = () => { open.result.close(); resolve(); };
          tx.onerror = () => reject(tx.error);
        };
      });
      return true;`);
    assert.deepEqual(written, { value: true });
  } finally {
    await shell.stop();
  }

  shell = await startShell(h);
  try {
    const read = await shell.session.evaluate(`
      const stored = localStorage.getItem("erp_probe");
      const thing = await new Promise((resolve, reject) => {
        const open = indexedDB.open("probe-db", 1);
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const get = open.result.transaction("things").objectStore("things").get("k1");
          get.onsuccess = () => resolve(get.result);
          get.onerror = () => reject(get.error);
        };
      });
      return { stored, thing };`);
    assert.deepEqual(read.value, { stored: "guardado", thing: { name: "caixa" } });
  } finally {
    await shell.stop();
  }
  assert.equal(startLines(h.readLog()).length, 2, "one start line per start");
});

test("a second start hands over to the running window and exits", async () => {
  const h = home();
  const shell = await startShell(h);
  const windowState = () => shell.session.execute("return [document.visibilityState, document.hasFocus()]");
  try {
    await shell.session.request("POST", "/window/minimize", {});
    await shell.session.waitFor("return document.visibilityState === 'hidden'");
    const second = await runDirect(h, ["--ignored", "argument"]);
    assert.equal(second.code, 0, second.out);
    // Un-minimised, shown and focused by the hand-over.
    await shell.session.waitFor("return document.visibilityState === 'visible' && document.hasFocus()");
    assert.deepEqual(await windowState(), ["visible", true]);
    // The running instance is unaffected and still answers.
    assert.deepEqual(await shell.session.evaluate(...invoke("updater_configured", {})), { value: true });
    const handles = await shell.session.request("GET", "/window/handles");
    assert.equal(handles.length, 1, "no second window");
  } finally {
    await shell.stop();
  }
  const lines = startLines(h.readLog());
  assert.equal(lines.length, 1, "the second start wrote no start line");
  assert.match(lines[0], /^\[\d{4}-\d{2}-\d{2}\]\[\d{2}:\d{2}:\d{2}\]\[INFO\]\[vendalume_desktop\] Balcora 0\.2\.1 started$/);
});

test("a build without the updater entry says so", async () => {
  const h = home();
  const shell = await startShell(h, { binary: executable("vendalume-desktop-no-updater") });
  try {
    assert.deepEqual(await shell.session.evaluate(...invoke("updater_configured", {})), { value: false });
  } finally {
    await shell.stop();
  }
  const lines = startLines(h.readLog());
  assert.equal(lines.length, 1);
  assert.match(lines[0], /Balcora 0\.2\.1 started \(no updater in this build\)$/);
});

test("the window's placement is saved at exit and restored at the next start", async () => {
  const h = home();
  let shell = await startShell(h);
  try {
    await shell.session.request("POST", "/window/rect", { width: 1200, height: 700, x: 40, y: 30 });
  } finally {
    await shell.stop();
  }
  const saved = JSON.parse(readFileSync(`${h.env.XDG_CONFIG_HOME}/${identifier}/.window-state.json`, "utf8"));
  assert.deepEqual(Object.keys(saved.main).sort(), [
    "decorated", "fullscreen", "height", "maximized", "prev_x", "prev_y", "visible", "width", "x", "y",
  ]);
  assert.deepEqual([saved.main.width, saved.main.height, saved.main.x, saved.main.y], [1200, 700, 40, 30]);

  shell = await startShell(h);
  try {
    const rect = await shell.session.request("GET", "/window/rect");
    assert.deepEqual([rect.width, rect.height, rect.x, rect.y], [1200, 700, 40, 30]);
  } finally {
    await shell.stop();
  }
});
