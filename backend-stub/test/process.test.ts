// The stand-in as its own process (`npm start`): its address line, loopback only, and that it
// ends by itself when the one who started it is gone.

import assert from "node:assert/strict";
import { spawn, type ChildProcess } from "node:child_process";
import { once } from "node:events";
import { dirname, join } from "node:path";
import { createInterface } from "node:readline";
import { describe, it } from "node:test";
import { fileURLToPath } from "node:url";
import { json, startStub } from "../src/index.js";

const STUB_DIR = join(dirname(fileURLToPath(import.meta.url)), "..");
const MAIN_ARGS = ["--import", "tsx", "src/main.ts", "--port", "0"];
const ADDRESS_LINE = /^Balcora stand-in listening on (http:\/\/127\.0\.0\.1:\d+\/api\/v1)$/;
// A safety net so a stub that never ends fails the test instead of hanging the run. Not a
// measure: each test starts Node with the TypeScript loader, which on a loaded machine (other
// test stages beside this one) took more than 30 s.
const SAFETY = { timeout: 120_000 };

async function addressOf(child: ChildProcess): Promise<string> {
  const lines = createInterface({ input: child.stdout! });
  for await (const line of lines) {
    const match = ADDRESS_LINE.exec(line);
    if (match) return match[1]!;
  }
  throw new Error("the stub ended without printing its address");
}

function startMain(extraArgs: string[] = [], stdin: "pipe" | "ignore" = "ignore"): ChildProcess {
  return spawn(process.execPath, [...MAIN_ARGS, ...extraArgs], { cwd: STUB_DIR, stdio: [stdin, "pipe", "pipe"] });
}

describe("standalone process", () => {
  it("prints its loopback address, answers, and exits 0 on SIGTERM", SAFETY, async () => {
    const child = startMain();
    const url = await addressOf(child);
    assert.equal((await fetch(url + "/health")).status, 200);
    const exited = once(child, "exit");
    child.kill("SIGTERM");
    assert.deepEqual(await exited, [0, null]);
  });

  it("exits when its stdin pipe from the parent closes", SAFETY, async () => {
    const child = startMain([], "pipe");
    await addressOf(child);
    const exited = once(child, "exit");
    child.stdin!.end();
    assert.deepEqual(await exited, [0, null]);
  });

  it("exits when the process named by --parent-pid ends", SAFETY, async () => {
    const parent = spawn("sleep", ["600"], { stdio: "ignore" });
    const child = startMain(["--parent-pid", String(parent.pid)]);
    await addressOf(child);
    const exited = once(child, "exit");
    parent.kill("SIGKILL");
    assert.deepEqual(await exited, [0, null]);
  });

  it("exits when its parent process is killed and it is re-parented", SAFETY, async () => {
    const command = `"${process.execPath}" ${MAIN_ARGS.join(" ")} & wait`;
    const shell = spawn("sh", ["-c", command], { cwd: STUB_DIR, stdio: ["ignore", "pipe", "pipe"] });
    await addressOf(shell);
    // The stub holds the shell's stdout: the pipe ends only when the stub itself has exited.
    const stdoutClosed = once(shell.stdout!, "close");
    shell.kill("SIGKILL");
    await stdoutClosed;
  });

  it("refuses to listen on any host but 127.0.0.1", SAFETY, async () => {
    const child = startMain(["--host", "0.0.0.0"]);
    let stderr = "";
    child.stderr!.on("data", (chunk: Buffer) => (stderr += chunk.toString()));
    const [code] = await once(child, "exit");
    assert.equal(code, 1);
    assert.match(stderr, /listens on 127\.0\.0\.1 only/);
  });
});

describe("startStub", () => {
  it("refuses a host other than loopback", async () => {
    await assert.rejects(startStub({ host: "0.0.0.0" as "127.0.0.1" }), /127\.0\.0\.1 only/);
  });

  it("close ends at once even with a request held by a delay, and may be called twice", SAFETY, async () => {
    const stub = await startStub();
    stub.control.addRoute({ method: "GET", path: "/test/slow", public: true, handler: () => json({}) });
    stub.control.setDelay("/test/slow", 600_000);
    const held = fetch(stub.url + "/test/slow").then(
      () => "answered",
      () => "dropped",
    );
    while (stub.control.requestCount("/test/slow") === 0) await new Promise((resolve) => setImmediate(resolve));
    await Promise.all([stub.close(), stub.close()]);
    assert.equal(await held, "dropped");
    await assert.rejects(fetch(stub.url + "/health"), TypeError);
  });
});
