// The stand-in back-end as its own process on the port the interface's export was built to call,
// for tests that only need it answering; answers the child process once it accepts requests.

import { spawn } from "node:child_process";
import { resolve } from "node:path";

const stubDir = resolve(new URL("../../../backend-stub", import.meta.url).pathname);

// `script` and `args`: another entry than the stand-in's own, run the same way (tsx, from its folder).
export async function startStandInProcess(port = 3086, { script = "src/main.ts", args = ["--port", String(port)] } = {}) {
  const stub = spawn("node", ["--import", "tsx", script, ...args], {
    cwd: stubDir,
    stdio: ["pipe", "pipe", "inherit"],
  });
  await new Promise((resolveStarted, reject) => {
    stub.stdout.on("data", (chunk) => String(chunk).includes("listening on") && resolveStarted());
    stub.once("exit", (code) => reject(new Error(`the stand-in ended with ${code}`)));
  });
  return stub;
}
