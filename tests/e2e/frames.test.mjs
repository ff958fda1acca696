// Who may call the shell: only the top frame of our origin. A frame of another origin inside our
// page gets no answer, and page scripts that wrap the page's built-ins before a call never see
// this process's key.

import { test, after } from "node:test";
import assert from "node:assert/strict";
import { scaled } from "./lib/limits.mjs";
import { homeTracker, invoke, startShell } from "./lib/shell.mjs";
import { isAlive, killPid, waitUntilGone } from "./lib/processes.mjs";
import { waitUntil } from "./lib/wait.mjs";

const home = homeTracker(after);

test("page scripts that wrap built-ins see no key, and a data: frame gets no answer", async () => {
  const shell = await startShell(home());
  try {
    // The start page hydrates and forwards to the sign-in page after its load: a frame put in
    // before then can be swept away with the page's first render, and never report.
    await shell.session.waitFor("return location.pathname === '/login/' && !!document.querySelector('#login-email')");
    const probe = await shell.session.evaluate(`
      const seen = [];
      const note = (where, name, value) => seen.push({ where, name: String(name), value: String(value) });
      // Everything a raw call could pass its headers through, wrapped before the call.
      for (const method of ["set", "append"]) {
        const original = Headers.prototype[method];
        Headers.prototype[method] = function (name, value) {
          note("Headers." + method, name, value);
          return original.call(this, name, value);
        };
      }
      const OriginalHeaders = window.Headers;
      window.Headers = function (init) {
        note("new Headers", JSON.stringify(init), "");
        return new OriginalHeaders(init);
      };
      window.Headers.prototype = OriginalHeaders.prototype;
      const originalFetch = window.fetch;
      window.fetch = function (url, init) {
        note("fetch", url, init && init.headers ? JSON.stringify([...new OriginalHeaders(init.headers)]) : "");
        return originalFetch.call(this, url, init);
      };
      for (const name of ["signal", "headers", "credentials", "mode"]) {
        Object.defineProperty(Object.prototype, name, {
          configurable: true,
          get() { note("Object.prototype." + name, name, ""); return undefined; },
        });
      }
      const answer = await window.__BALCORA__.invokeRaw("updater_configured", new Uint8Array([1]), { rid: "7" })
        .then((value) => ({ value }), (error) => ({ error }));
      for (const name of ["signal", "headers", "credentials", "mode"]) delete Object.prototype[name];
      const leaked = seen.find((entry) => /balcora-invoke-key/i.test(entry.name + entry.value));
      return { answer, leaked: leaked ? leaked.value : null, seen };`);
    assert.deepEqual(probe.value.answer, { value: true }, "the raw call still works");

    // A data: frame is of another origin. Handed the key (when a page script could read it), it
    // posts straight to the message handler and sends a raw call.
    // Each of the frame's two calls has a limit of its own, so a call that is never answered still
    // lets the frame report; the page waits for the frame's load and both calls.
    const callLimitMs = scaled(5000);
    const framed = await shell.session.evaluate(`
      const [key, callLimitMs] = args;
      const frameScript = \`
        window.addEventListener("message", async (event) => {
          const key = event.data;
          const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.balcora;
          const limit = (promise) => Promise.race([promise, new Promise((r) => setTimeout(() => r({ timedOut: true }), \${callLimitMs}))]);
          const posted = handler
            ? await limit(handler.postMessage({ key, cmd: "updater_configured", args: {} })
                .then((value) => ({ value }), (error) => ({ error: String(error) })))
            : null;
          const raw = await limit(fetch("balcora://app/__ipc__/updater_configured", {
              method: "POST", body: new Uint8Array([1]),
              headers: { "balcora-invoke-key": key, "balcora-invoke-length": "1" } })
            .then(async (response) => ({ status: response.status, text: await response.text() }),
                  (error) => ({ error: String(error) })));
          parent.postMessage({ handler: !!handler, posted, raw, bridge: typeof window.__BALCORA__ }, "*");
        });
        parent.postMessage("ready", "*");\`;
      const frame = document.createElement("iframe");
      const answered = new Promise((resolve, reject) => {
        const timer = setTimeout(() => reject(\`the frame did not report (the frame \${frame.isConnected ? "is" : "is no longer"} in the document, at \${location.pathname})\`), 4 * callLimitMs);
        window.addEventListener("message", (event) => {
          if (event.source !== frame.contentWindow) return;
          if (event.data === "ready") { frame.contentWindow.postMessage(key, "*"); return; }
          clearTimeout(timer);
          resolve(event.data);
        });
      });
      frame.src = "data:text/html," + encodeURIComponent("<script>" + frameScript + "</" + "script>");
      document.body.appendChild(frame);
      return await answered;`, probe.value.leaked ?? "no key could be read", callLimitMs);
    const report = framed.value;
    assert.ok(report, `no report from the frame: ${JSON.stringify(framed)}`);
    assert.equal(report.bridge, "undefined", "the frame gets no bridge of its own");
    assert.equal(report.handler, false, `the frame can post to the shell: ${JSON.stringify(report.posted)}`);
    assert.notEqual(report.raw.status, 200, `the frame's raw call was answered: ${JSON.stringify(report.raw)}`);
    assert.equal(probe.value.leaked, null, `the key reached a page script: ${JSON.stringify(probe.value.seen)}`);

    // The top frame still calls as before.
    assert.deepEqual(await shell.session.evaluate(...invoke("updater_configured")), { value: true });
  } finally {
    await shell.stop();
  }
});

test("a web process that ends is replaced and the page loaded again", async () => {
  const shell = await startShell(home());
  const shellPid = shell.pid();
  try {
    const { session } = shell;
    assert.deepEqual(await session.evaluate(...invoke("updater_configured")), { value: true });
    const before = shell.webProcesses();
    assert.ok(before.length > 0, "no web process found below the shell");
    for (const pid of before) process.kill(pid, "SIGKILL");

    // The driving session ends with the page's process, so the page is watched from outside:
    // a view left blank gets no web process until something loads into it again, while a
    // reload starts a new one below the shell, which itself stays up.
    let after = [];
    await waitUntil(
      "a new web process below the shell, or the shell's end",
      () => {
        after = shell.webProcesses().filter((pid) => !before.includes(pid));
        return after.length > 0 || !shell.isRunning();
      },
      { timeoutMs: 30000, seen: () => ({ newWebProcesses: after, shellRunning: shell.isRunning() }) },
    );
    assert.ok(shell.isRunning(), "the shell ended with its page");
    assert.ok(after.length > 0, `no new web process after the old one (${before.join(", ")}) was killed`);
  } finally {
    // The driver lost the shell with its session and would leave it running: it is ended by its
    // id first.
    if (shellPid !== undefined && isAlive(shellPid)) {
      killPid(shellPid, "SIGTERM");
      for (const pid of await waitUntilGone([shellPid], 10000)) killPid(pid, "SIGKILL");
    }
    await shell.stop();
  }
});
