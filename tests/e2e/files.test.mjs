// Saving files, starting at login and restarting, through the real bridge in the real shell.
// The save dialog is stubbed only where its path comes back (a file the test writes names the
// answer); remembering the path and writing the file are the shell's own.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, readdirSync, readFileSync, readlinkSync, realpathSync, writeFileSync } from "node:fs";
import { connect } from "node:net";
import { join } from "node:path";
import { freePort } from "./lib/driver.mjs";
import { killPid, waitUntilGone } from "./lib/processes.mjs";
import { executable, makeHome, startLines, startShell } from "./lib/shell.mjs";
import { scaled } from "./lib/limits.mjs";
import { waitUntil } from "./lib/wait.mjs";
import { WebDriverSession } from "./lib/webdriver.mjs";

const h = makeHome();
const answerFile = join(h.root, "save-dialog-answer");
const saved = join(h.root, "Documentos");
mkdirSync(saved);
let shell;

before(async () => {
  shell = await startShell(h, { extraEnv: { BALCORA_TEST_SAVE_DIALOG_ANSWER: answerFile } });
});
after(async () => {
  await shell?.stop();
  h.remove();
});

// What the save dialog answers next: a path, or null for "cancelled".
const dialogAnswers = (path) => writeFileSync(answerFile, path === null ? "" : path + "\n");

const run = (body, ...args) => shell.session.evaluate(body, ...args);
const listing = () => readdirSync(saved).sort();

// The same bytes on both sides without sending megabytes through WebDriver: every byte value
// in order, then a simple generator's output. Also defined in the page (PAGE_BYTES).
const PAGE_BYTES = `
  const makeBytes = (length) => {
    const bytes = new Uint8Array(length);
    let state = 0x2545f491;
    for (let i = 0; i < length; i++) {
      if (i < 256) { bytes[i] = i; continue; }
      state ^= state << 13; state >>>= 0; state ^= state >>> 17; state ^= state << 5; state >>>= 0;
      bytes[i] = state & 0xff;
    }
    return bytes;
  };`;
const makeBytes = new Function(`${PAGE_BYTES}; return makeBytes;`)();
const digest = (bytes) => createHash("sha256").update(bytes).digest("hex");

// The interface's saveFile: the dialog, then the bytes as a raw call with the URL-encoded path.
const SAVE_FILE = `${PAGE_BYTES}
  const [fileName, length, filters] = args;
  const bridge = window.__BALCORA__;
  const path = await bridge.invoke("plugin:dialog|save", { options: { defaultPath: fileName, filters } });
  if (path === null) return { path };
  const written = await bridge.invokeRaw("plugin:fs|write_file", makeBytes(length), { path: encodeURIComponent(path) });
  return { path, written };`;

test("the chosen file receives exactly the bytes sent, and a later save replaces it", async () => {
  const target = join(saved, "relatório de caixa 1.bin");
  dialogAnswers(target);
  const filters = [{ name: "Bytes da impressora", extensions: ["bin"] }];

  const small = await run(SAVE_FILE, "relatório de caixa 1.bin", 256, filters);
  assert.deepEqual(small, { value: { path: target, written: null } });
  assert.deepEqual([...readFileSync(target)], [...makeBytes(256)], "all 256 byte values, in order");

  const large = await run(SAVE_FILE, "relatório de caixa 1.bin", 5 * 1024 * 1024, filters);
  assert.deepEqual(large, { value: { path: target, written: null } });
  const onDisk = readFileSync(target);
  assert.equal(onDisk.length, 5 * 1024 * 1024);
  assert.equal(digest(onDisk), digest(makeBytes(5 * 1024 * 1024)));
  assert.deepEqual(listing(), ["relatório de caixa 1.bin"], "no temporary file is left beside it");
});

test("a path the dialog did not answer is refused and nothing is written", async () => {
  const chosen = join(saved, "escolhido.csv");
  const untouched = join(saved, "existente.csv");
  writeFileSync(untouched, "antigo");
  dialogAnswers(chosen);
  assert.deepEqual(await run(`return await window.__BALCORA__.invoke("plugin:dialog|save", {});`), { value: chosen });
  const before = listing();

  const attempts = await run(`
    const [paths] = args;
    const bridge = window.__BALCORA__;
    const outcome = (promise) => promise.then((value) => ({ value }), (error) => ({ error, type: typeof error }));
    const bytes = new Uint8Array([1, 2, 3]);
    const results = {};
    for (const [name, path] of Object.entries(paths)) {
      const headers = { path: encodeURIComponent(path) };
      results[name] = await outcome(bridge.invokeRaw("plugin:fs|write_file", bytes, headers));
    }
    results.open = await outcome(bridge.invoke("plugin:fs|open",
      { path: paths.existing, options: { write: true, create: true, truncate: true } }));
    results.noHeader = await outcome(bridge.invokeRaw("plugin:fs|write_file", bytes, {}));
    results.asJson = await outcome(bridge.invoke("plugin:fs|write_file", { path: paths.climbing }));
    results.notBytes = await outcome(bridge.invokeRaw("plugin:fs|write_file", "texto", { path: "x" }));
    return results;`,
    { existing: untouched, sibling: join(saved, "outro.csv"), climbing: join(saved, "..", "escolhido.csv") });
  const a = attempts.value;
  for (const name of ["existing", "sibling", "climbing", "open"]) {
    assert.equal(a[name].type, "string", name);
    assert.match(a[name].error, /^forbidden path: .* \(only a file chosen in the save dialog may be written\)$/, name);
  }
  assert.match(a.noHeader.error, /^invalid args `path` for command `write_file`/);
  assert.equal(a.asJson.error, "the command `write_file` takes its bytes through invokeRaw");
  assert.equal(a.notBytes.error, "invokeRaw takes its bytes as a Uint8Array or an ArrayBuffer");
  assert.deepEqual(listing(), before, "nothing written");
  assert.equal(readFileSync(untouched, "utf8"), "antigo");
  assert.equal(existsSync(join(h.root, "escolhido.csv")), false);
});

test("a cancelled dialog answers null and makes nothing writable", async () => {
  dialogAnswers(null);
  const before = listing();
  const answers = await run(`
    const [fileName, suggested] = args;
    const bridge = window.__BALCORA__;
    const filters = [{ name: "Planilha (CSV)", extensions: ["csv"] }];
    const path = await bridge.invoke("plugin:dialog|save", { options: { defaultPath: fileName, filters } });
    const retry = await bridge
      .invokeRaw("plugin:fs|write_file", new Uint8Array([1]), { path: encodeURIComponent(suggested) })
      .then(() => "written", (error) => error);
    return { path, retry };`, "cancelado.csv", join(saved, "cancelado.csv"));
  assert.equal(answers.value.path, null);
  assert.match(answers.value.retry, /^forbidden path: /);
  assert.deepEqual(listing(), before);
});

test("a chosen path that is not UTF-8 is answered with a clear error, and the window goes on", async () => {
  // A file name of raw bytes, as a disk written by another system may hold them.
  const bytes = Buffer.concat([Buffer.from(saved + "/caixa-"), Buffer.from([0xff, 0xfe]), Buffer.from(".csv")]);
  writeFileSync(answerFile, Buffer.concat([bytes, Buffer.from("\n")]));
  const refused = await run(`return await window.__BALCORA__.invoke("plugin:dialog|save", { options: { defaultPath: "caixa.csv" } });`);
  assert.deepEqual(refused, {
    error: "O arquivo não pode ser salvo: o nome ou a pasta escolhidos têm caracteres inválidos. Escolha outro nome ou outra pasta.",
  });
  assert.equal(shell.isRunning(), true, "the shell is still there");
  const chosen = join(saved, "depois.csv");
  dialogAnswers(chosen);
  assert.deepEqual(await run(SAVE_FILE, "depois.csv", 3, []), { value: { path: chosen, written: null } });
  assert.deepEqual([...readFileSync(chosen)], [0, 1, 2]);
});

test("a write that fails answers the system's reason and leaves nothing behind", async () => {
  // The user chose a file in a folder that has gone since (a removed pen drive).
  const gone = join(saved, "pendrive", "vendas.csv");
  dialogAnswers(gone);
  const before = listing();
  const answer = await run(SAVE_FILE, "vendas.csv", 1000, null);
  assert.match(answer.error, /^cannot create a file beside .*pendrive\/vendas\.csv: No such file or directory$/);
  assert.deepEqual(listing(), before);
});

test("open, write in parts and close puts the file in place only when closed", async () => {
  const target = join(saved, "exportação.zip");
  dialogAnswers(target);
  const opened = await run(`${PAGE_BYTES}
    const bridge = window.__BALCORA__;
    const path = await bridge.invoke("plugin:dialog|save", { options: { defaultPath: "exportação.zip" } });
    const rid = await bridge.invoke("plugin:fs|open", { path, options: { write: true, create: true, truncate: true } });
    const all = makeBytes(3 * 100000);
    const sizes = [];
    for (let part = 0; part < 3; part++) {
      const bytes = all.subarray(part * 100000, (part + 1) * 100000);
      sizes.push(await bridge.invokeRaw("plugin:fs|write", bytes, { rid: String(rid) }));
    }
    return { rid, sizes };`);
  const { rid, sizes } = opened.value;
  assert.equal(typeof rid, "number");
  assert.deepEqual(sizes, [100000, 100000, 100000]);
  assert.equal(existsSync(target), false, "not in place before close");
  assert.equal(listing().filter((name) => name.startsWith(".exportação.zip.")).length, 1, "one temporary file");

  const closed = await run(`
    const bridge = window.__BALCORA__;
    const [rid] = args;
    const close = await bridge.invoke("plugin:resources|close", { rid });
    const late = await bridge.invokeRaw("plugin:fs|write", new Uint8Array([1]), { rid: String(rid) })
      .then(() => "written", (error) => error);
    return { close, late };`, rid);
  assert.deepEqual(closed.value, { close: null, late: `resource id ${rid} is not an open file` });
  assert.equal(digest(readFileSync(target)), digest(makeBytes(3 * 100000)));
  assert.equal(listing().some((name) => name.endsWith(".part")), false);
});

test("raw calls without the key, with another method or outside the capability are refused", async () => {
  const answers = await run(`
    const outcome = (promise) => promise.then((value) => ({ value }), (error) => ({ error, type: typeof error }));
    const status = async (init) => {
      const response = await fetch("/__ipc__/" + encodeURIComponent("plugin:fs|write_file"), init);
      return [response.status, await response.text()];
    };
    return {
      noKey: await status({ method: "POST", body: new Uint8Array([1]) }),
      wrongKey: await status({ method: "POST", body: new Uint8Array([1]), headers: { "Balcora-Invoke-Key": "guess" } }),
      get: await status({ method: "GET" }),
      notGranted: await outcome(window.__BALCORA__.invokeRaw("plugin:fs|read_file", new ArrayBuffer(0))),
      native: await outcome(window.__BALCORA__.invokeRaw("updater_configured", new ArrayBuffer(0))),
    };`);
  const a = answers.value;
  assert.deepEqual(a.noKey, [403, "Command plugin:fs|write_file not allowed by the capability of this window"]);
  assert.deepEqual(a.wrongKey, a.noKey);
  assert.equal(a.get[0], 405);
  assert.deepEqual(a.notGranted, {
    error: "Command plugin:fs|read_file not allowed by the capability of this window",
    type: "string",
  });
  assert.deepEqual(a.native, { value: true }, "the same routing as invoke");
});

test("start at login: enable makes the entry, is_enabled reads it, disable removes it", async () => {
  const entry = join(h.env.XDG_CONFIG_HOME, "autostart", "Balcora.desktop");
  const step = (command) => run(`return await window.__BALCORA__.invoke(args[0]);`, `plugin:autostart|${command}`);

  assert.deepEqual(await step("is_enabled"), { value: false });
  assert.equal(existsSync(entry), false, "no entry until the interface enables it");

  assert.deepEqual(await step("enable"), { value: null });
  assert.equal(
    readFileSync(entry, "utf8"),
    "[Desktop Entry]\nType=Application\nName=Balcora\n" +
      `Exec="${realpathSync(executable())}"\nTerminal=false\n`,
  );
  assert.deepEqual(await step("is_enabled"), { value: true });

  assert.deepEqual(await step("disable"), { value: null });
  assert.equal(existsSync(entry), false);
  assert.deepEqual(await step("is_enabled"), { value: false });
  assert.deepEqual(await step("disable"), { value: null }, "disabling twice is not an error");
});

// Restart: WebDriver's session ends with the process it drives, so the shell is started here
// with its inspector server on a known port, and the driver attaches to whatever process
// listens there: the first one, then the one the restart started.

// Whether something accepts connections on the loopback port.
function accepts(port) {
  return new Promise((resolve) => {
    const socket = connect(port, "127.0.0.1");
    socket.once("connect", () => {
      socket.destroy();
      resolve(true);
    });
    socket.once("error", () => resolve(false));
  });
}

// One session request that the driver leaves unanswered, which happened on a loaded machine
// with the shell still starting, does not hold the whole wait: past this limit the driver is
// replaced by a fresh one and the request made again.
const ATTACH_TRY_MS = scaled(15000);

class AttachTookTooLong extends Error {}

function within(ms, promise) {
  let timer;
  const limit = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new AttachTookTooLong(`no session from the driver in ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, limit]).finally(() => clearTimeout(timer));
}

async function attachingDriver(env, inspectorPort) {
  let driver;
  const startDriver = async () => {
    const port = await freePort();
    const args = [`--port=${port}`, "--host=127.0.0.1", `--target=127.0.0.1:${inspectorPort}`];
    driver = { child: spawn("WebKitWebDriver", args, { env, stdio: "ignore" }), base: `http://127.0.0.1:${port}` };
  };
  await startDriver();
  // A session on a page that shows the bridge; the shell may still be starting.
  const attach = () => {
    let last;
    return waitUntil(
      "a shell to attach to",
      async () => {
        // The driver reaches the inspector when the session is made: not before the shell listens.
        if (!(await accepts(inspectorPort))) {
          last = `nothing listens on the inspector's port ${inspectorPort} yet`;
          return false;
        }
        let session;
        try {
          session = await within(ATTACH_TRY_MS, WebDriverSession.create(driver.base, {}));
          await session.waitFor("return document.readyState === 'complete' && !!window.__BALCORA__");
          return session;
        } catch (error) {
          last = error;
          if (error instanceof AttachTookTooLong) {
            driver.child.kill("SIGKILL");
            await startDriver();
          } else {
            await session?.close(); // the driver holds one session at a time
          }
          return false;
        }
      },
      { timeoutMs: 60000, seen: () => last },
    );
  };
  return { attach, stop: () => driver.child.kill("SIGTERM") };
}

// The processes running with this home, by id: the shells (the restarted one is not our child)
// and their web processes. `binary` narrows it to one executable.
function processesOf(home, binary) {
  return readdirSync("/proc")
    .filter((name) => /^\d+$/.test(name) && Number(name) !== process.pid)
    .filter((pid) => {
      try {
        if (binary && readlinkSync(`/proc/${pid}/exe`) !== binary) return false;
        return readFileSync(`/proc/${pid}/environ`, "utf8").split("\0").includes(`HOME=${home.root}`);
      } catch {
        return false; // gone, or not ours to read
      }
    })
    .map(Number);
}
const shellsOf = (home) => processesOf(home, realpathSync(executable()));

const commandLine = (pid) => readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0").slice(0, -1);

test("restart ends the process and starts the executable anew with the same arguments", async () => {
  const home = makeHome();
  const inspectorPort = await freePort();
  const env = {
    ...process.env,
    ...home.env,
    BALCORA_ALLOW_AUTOMATION: "1",
    WEBKIT_INSPECTOR_SERVER: `127.0.0.1:${inspectorPort}`,
  };
  // Started under a bare name from another folder: the restart must not depend on argv[0].
  const first = spawn(executable(), ["--um", "dois"], {
    env,
    argv0: "vendalume-desktop",
    cwd: home.root,
    stdio: "ignore",
  });
  const firstExit = new Promise((resolve) => first.once("exit", (code) => resolve(code)));
  const driver = await attachingDriver(env, inspectorPort);
  const version = `return await window.__BALCORA__.invoke("plugin:app|version");`;
  try {
    let session = await driver.attach();
    assert.deepEqual(await session.evaluate(version), { value: "0.2.1" });
    // The answer may be lost with the process that gave it; either way the process ends.
    const answer = await session.evaluate(`return await window.__BALCORA__.invoke("plugin:process|restart");`)
      .catch(() => ({ value: null }));
    assert.deepEqual(answer, { value: null });
    assert.equal(await firstExit, 0);
    await session.close();

    session = await driver.attach();
    assert.deepEqual(await session.evaluate(version), { value: "0.2.1" }, "the new page answers");
    const [restarted] = shellsOf(home);
    assert.ok(restarted && restarted !== first.pid, "a new process");
    assert.deepEqual(commandLine(restarted), [realpathSync(executable()), "--um", "dois"]);
    assert.equal(startLines(home.readLog()).length, 2, "one start line per process");

  } finally {
    driver.stop();
    // Whatever still runs for this home was started by this test: a polite stop, then waiting
    // for it and its web processes to let go of the home.
    for (const pid of processesOf(home)) killPid(pid, "SIGTERM");
    await waitUntilGone(processesOf(home), 10000);
    for (const pid of processesOf(home)) killPid(pid, "SIGKILL");
    home.remove();
  }
});
