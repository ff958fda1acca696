// WebKitWebDriver on a free loopback port, for any WebKitGTK browser binary.

import { spawn } from "node:child_process";
import { createServer } from "node:net";
import { waitUntil } from "./wait.mjs";
import { WebDriverSession } from "./webdriver.mjs";

export function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on("error", reject);
  });
}

async function waitForDriver(base, child) {
  await waitUntil(
    "WebKitWebDriver to answer on its port",
    async () => {
      if (child.exitCode !== null) throw new Error(`WebKitWebDriver exited early (code ${child.exitCode})`);
      try {
        return (await fetch(base + "/status")).ok;
      } catch {
        return false; // not listening yet
      }
    },
    { timeoutMs: 15000, intervalMs: 50 },
  );
}

// Starts the driver with the home's XDG folders; answers { session(browserOptions), stop(), errors() }.
export async function startDriver(home, extraEnv = {}) {
  const port = await freePort();
  const child = spawn("WebKitWebDriver", [`--port=${port}`, "--host=127.0.0.1"], {
    env: { ...process.env, ...home.env, ...extraEnv, BALCORA_ALLOW_AUTOMATION: "1" },
    stdio: ["ignore", "ignore", "pipe"],
  });
  let errors = "";
  child.stderr.on("data", (chunk) => (errors += chunk));
  const base = `http://127.0.0.1:${port}`;
  await waitForDriver(base, child);
  return {
    pid: child.pid,
    session: (browserOptions) => WebDriverSession.create(base, { "webkitgtk:browserOptions": browserOptions }),
    errors: () => errors,
    async stop() {
      child.kill("SIGTERM");
      await new Promise((r) => (child.exitCode !== null ? r() : child.once("exit", r)));
    },
  };
}
