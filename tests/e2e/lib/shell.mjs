// Starting the real shell for a test: a private home (XDG folders), WebKitWebDriver on a free
// loopback port, and a WebDriver session whose browser is our executable.

import { spawn } from "node:child_process";
import { mkdtempSync, mkdirSync, readFileSync, existsSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startDriver } from "./driver.mjs";
import { scaled } from "./limits.mjs";
import { childrenOf, commandName, descendantsOf, isAlive, killPid, waitUntilGone } from "./processes.mjs";

export const identifier = "store.balcora.vendalume";

export function executable(name = "vendalume-desktop") {
  const dir = process.env.BALCORA_BUILD_DIR;
  if (!dir) throw new Error("BALCORA_BUILD_DIR is not set");
  return join(dir, name);
}

export function makeHome() {
  const root = mkdtempSync(join(tmpdir(), "balcora-e2e-"));
  const env = {
    HOME: root,
    XDG_CONFIG_HOME: join(root, "config"),
    XDG_DATA_HOME: join(root, "data"),
    XDG_CACHE_HOME: join(root, "cache"),
    XDG_RUNTIME_DIR: join(root, "runtime"),
  };
  const folders = Object.values(env);
  // Nothing to gain from a GPU shader cache under Xvfb; it only outlives the browser's exit.
  env.MESA_SHADER_CACHE_DISABLE = "true";
  for (const dir of folders) mkdirSync(dir, { recursive: true, mode: 0o700 });
  return {
    root,
    env,
    logFile: join(env.XDG_DATA_HOME, identifier, "logs", "vendalume.log"),
    readLog() {
      return existsSync(this.logFile) ? readFileSync(this.logFile, "utf8") : "";
    },
    remove() {
      // Web processes of a closed session may still be writing for a moment; a leftover temporary
      // folder is no test failure.
      try {
        rmSync(root, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
      } catch (error) {
        console.warn(`left ${root} behind: ${error.message}`);
      }
    },
  };
}

// Starts the shell under WebDriver; answers { session, stop }.
export async function startShell(home, { binary = executable(), extraEnv = {} } = {}) {
  const driver = await startDriver(home, extraEnv);
  let session;
  try {
    session = await driver.session({ binary, args: [] });
    await session.waitFor("return document.readyState === 'complete' && !!window.__BALCORA__");
  } catch (error) {
    await driver.stop();
    throw new Error(`${error.message}\n${driver.errors()}`);
  }
  return {
    session,
    // The next start on the same session bus must not find this shell still holding the single
    // instance (it would hand its start over and never open a window for its driver): the shell's
    // processes are waited for, and ones still there after the bound are ended by their ids and
    // named in the failure.
    async stop() {
      const [browser] = childrenOf(driver.pid);
      const family = browser === undefined ? [] : [browser, ...descendantsOf(browser)];
      const names = new Map(family.map((pid) => [pid, commandName(pid)]));
      await session.close();
      await driver.stop();
      const lingering = await waitUntilGone(family, 30_000);
      for (const pid of lingering) killPid(pid, "SIGKILL");
      if (lingering.length > 0) {
        throw new Error(`the shell outlived its closed session: ${lingering.map((pid) => `${names.get(pid)} (${pid})`).join(", ")}`);
      }
    },
    // What the driver and the shell it started printed on standard error so far.
    errors: () => driver.errors(),
    // The shell's process id, as the driver started it.
    pid() {
      return childrenOf(driver.pid)[0];
    },
    // Whether the shell the driver started is still there.
    isRunning() {
      return childrenOf(driver.pid).some(isAlive);
    },
    // The web processes that run the window's page, found below the shell by their name.
    webProcesses() {
      const [browser] = childrenOf(driver.pid);
      if (browser === undefined) return [];
      // The kernel keeps the first 15 bytes of a command's name: "WebKitWebProces".
      return descendantsOf(browser).filter((pid) => commandName(pid).startsWith("WebKitWebProc"));
    },
    // The web view's network process (its storage too: IndexedDB and local storage live there).
    networkProcesses() {
      const [browser] = childrenOf(driver.pid);
      if (browser === undefined) return [];
      return descendantsOf(browser).filter((pid) => commandName(pid).startsWith("WebKitNetworkP"));
    },
    // A power cut: the shell and every process of its web view killed at the same moment, so none
    // writes anything out after another has gone.
    async powerCut() {
      const [browser] = childrenOf(driver.pid);
      if (browser === undefined) throw new Error("the shell is not running under the driver");
      const family = [browser, ...descendantsOf(browser)];
      for (const pid of family) killPid(pid, "SIGKILL");
      const survivors = await waitUntilGone(family, 5000);
      await driver.stop();
      if (survivors.length > 0) throw new Error(`processes of the killed shell did not end: ${survivors.join(", ")}`);
    },
    // Ends the shell the hard way, as a power cut or the task manager does: SIGKILL, no clean-up
    // of its own. The web view's processes should end with it; those still there after
    // `graceMs` are ended by their ids and named in the answer.
    async crash({ graceMs = 5000 } = {}) {
      const [browser] = childrenOf(driver.pid);
      if (browser === undefined) throw new Error("the shell is not running under the driver");
      const family = [browser, ...descendantsOf(browser)];
      const names = new Map(family.map((pid) => [pid, commandName(pid)]));
      killPid(browser, "SIGKILL");
      const lingering = (await waitUntilGone(family, graceMs)).map((pid) => `${names.get(pid)} (${pid})`);
      for (const pid of await waitUntilGone(family, 0)) killPid(pid, "SIGKILL");
      const survivors = await waitUntilGone(family, 5000);
      await driver.stop();
      if (survivors.length > 0) throw new Error(`processes of the killed shell did not end: ${survivors.join(", ")}`);
      return { lingering };
    },
  };
}

// Runs the executable directly (a second start) and answers its exit code and output.
export function runDirect(home, args = [], { binary = executable(), timeoutMs = 15000 } = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(binary, args, { env: { ...process.env, ...home.env }, stdio: ["ignore", "pipe", "pipe"] });
    let out = "";
    child.stdout.on("data", (c) => (out += c));
    child.stderr.on("data", (c) => (out += c));
    const timer = setTimeout(() => {
      child.kill("SIGKILL");
      reject(new Error(`the second start did not end: ${out}`));
    }, scaled(timeoutMs));
    child.on("exit", (code, signal) => {
      clearTimeout(timer);
      resolve({ code, signal, out });
    });
  });
}

export function startLines(log) {
  return log.split("\n").filter((line) => /\]\[INFO\]\[vendalume_desktop\] Balcora .* started/.test(line));
}

// Homes made by one test file, removed when the file's tests end: `const home = homeTracker(after)`.
export function homeTracker(after) {
  const homes = [];
  after(() => homes.forEach((h) => h.remove()));
  return () => {
    const h = makeHome();
    homes.push(h);
    return h;
  };
}

// Arguments for session.evaluate() that call one command through the bridge.
export const invoke = (cmd, args = {}) => [`return await window.__BALCORA__.invoke(args[0], args[1]);`, cmd, args];
