// The window's capability through the real bridge: what it lets through answers, what it refuses
// fails before any command runs, and what it allows but the framework does not offer is "not found".

import { test, after } from "node:test";
import assert from "node:assert/strict";
import { homeTracker, invoke, startShell } from "./lib/shell.mjs";

const home = homeTracker(after);

const refusal = (cmd) => `Command ${cmd} not allowed by the capability of this window`;

test("the bridge checks every call against the window's capability", async () => {
  const shell = await startShell(home());
  try {
    const call = (cmd, args) => shell.session.evaluate(...invoke(cmd, args));

    assert.deepEqual(await call("plugin:app|version"), { value: "0.2.1" });
    assert.deepEqual(await call("plugin:window|is_visible"), { value: true });

    // Refused by the bridge: the refusal names the command, so no command code answered.
    for (const [cmd, args] of [
      ["plugin:dialog|message", { message: "oi" }],
      ["plugin:dialog|open", {}],
      ["plugin:fs|read_file", { path: "/etc/passwd" }],
      ["plugin:log|log", { level: 3, message: "from the page" }],
      ["plugin:window-state|save_window_state", { flags: 63 }],
      ["plugin:window|set_title", { value: "x" }],
      ["no_such_command", {}],
    ]) {
      assert.deepEqual(await call(cmd, args), { error: refusal(cmd) }, cmd);
    }

    // Allowed by the table, but a command our framework does not offer.
    assert.deepEqual(await call("plugin:menu|new"), { error: "Command plugin:menu|new not found" });
    assert.deepEqual(await call("plugin:window|activity_name"), {
      error: "Command plugin:window|activity_name not found",
    });

    // Let through by the bridge, refused by the opener's scope: only web, mail and phone links.
    assert.deepEqual(await call("plugin:opener|open_url", { url: "file:///etc/passwd" }), {
      error: "Not allowed to open url file:///etc/passwd",
    });
  } finally {
    await shell.stop();
  }
});

test("the read-only app, window and web-view queries answer what the shell and GTK report", async () => {
  const shell = await startShell(home());
  try {
    const call = async (cmd, args) => {
      const answer = await shell.session.evaluate(...invoke(cmd, args));
      assert.equal(answer.error, undefined, `${cmd}: ${answer.error}`);
      return answer.value;
    };
    const app = {};
    for (const cmd of ["name", "identifier", "bundle_type", "supports_multiple_windows"]) {
      app[cmd] = await call(`plugin:app|${cmd}`);
    }
    assert.deepEqual(app, {
      name: "Balcora",
      identifier: "store.balcora.vendalume",
      bundle_type: "deb",
      supports_multiple_windows: false,
    });
    assert.match(await call("plugin:app|framework_version"), /^\d+\.\d+\.\d+$/);

    // A listener on a channel the page opened is kept until removed.
    const listener = await shell.session.evaluate(`
      const channel = window.__BALCORA__.channel(() => {});
      await window.__BALCORA__.invoke("plugin:app|register_listener", { event: "backButton", handler: channel.id });
      await window.__BALCORA__.invoke("plugin:app|remove_listener", { event: "backButton", channelId: channel.id });
      return await window.__BALCORA__.invoke("plugin:app|remove_listener", { event: "backButton", channelId: channel.id })
        .then(() => "removed twice", (e) => e);`);
    assert.match(listener.value, /^no listener for the event `backButton` on channel \d+$/);

    assert.equal(await call("plugin:window|title"), "Balcora · Sua loja não para");
    assert.deepEqual(await call("plugin:window|get_all_windows"), ["main"]);
    assert.equal(await call("plugin:window|is_minimized"), false);
    assert.equal(await call("plugin:window|is_fullscreen"), false);
    assert.equal(await call("plugin:window|is_decorated"), true);
    assert.equal(await call("plugin:window|is_resizable"), true);
    assert.equal(await call("plugin:window|scale_factor"), 1);
    assert.match(await call("plugin:window|theme"), /^(light|dark)$/);

    // Sizes and positions agree with what the driver sees of the window and the page.
    const rect = await shell.session.request("GET", "/window/rect");
    const inner = await call("plugin:window|inner_size");
    assert.deepEqual(inner, { width: rect.width, height: rect.height });
    const outer = await call("plugin:window|outer_size");
    assert.ok(outer.width >= inner.width && outer.height >= inner.height, JSON.stringify({ inner, outer }));
    // No window manager on the test display: the frame is the window, centred on the screen.
    assert.deepEqual(await call("plugin:window|outer_position"), { x: rect.x, y: rect.y });
    assert.deepEqual(await call("plugin:window|inner_position"), { x: rect.x, y: rect.y });
    const page = await shell.session.execute("return [window.innerWidth, window.innerHeight]");
    assert.deepEqual(await call("plugin:webview|webview_size"), { width: page[0], height: page[1] });
    assert.deepEqual(await call("plugin:webview|webview_position"), { x: 0, y: 0 });
    assert.deepEqual(await call("plugin:webview|get_all_webviews"), [{ label: "main", windowLabel: "main" }]);

    // The virtual screen of the test display.
    const monitors = await call("plugin:window|available_monitors");
    assert.ok(monitors.length >= 1);
    assert.deepEqual(monitors[0].size, { width: 1920, height: 1080 });
    // Key order is read in the page: the driver's own serialisation does not keep it.
    const keys = await shell.session.evaluate(
      `return Object.keys((await window.__BALCORA__.invoke("plugin:window|available_monitors"))[0]);`);
    assert.deepEqual(keys.value, ["name", "position", "size", "workArea", "scaleFactor"]);
    assert.deepEqual((await call("plugin:window|current_monitor")).size, { width: 1920, height: 1080 });

    const missing = await shell.session.evaluate(...invoke("plugin:window|title", { label: "other" }));
    assert.deepEqual(missing, { error: "window not found: other" });
  } finally {
    await shell.stop();
  }
});
