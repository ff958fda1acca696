// Run by hand, not by the suite (it stalls the process for seconds on purpose):
//   node --import tsx test/repro/kept-alive-post-after-stall.ts
// A POST written on a reused kept-alive connection while the process loses the CPU, as on a loaded
// machine. Were the stand-in to close idle connections on a timer, that timer would run after the
// request is written and before it is read, and fetch would fail with ECONNRESET. Exits 1 then.

import diagnostics from "node:diagnostics_channel";
import { stat } from "node:fs/promises";
import { startStub } from "../../src/index.js";

const STALL_MS = 7_000; // longer than Node's default server idle limit of 5 s

const stub = await startStub();
const session = await stub.control.signIn("admin@loja.test");
const url = `${stub.url}/inventory/movements?storeId=${session.user.storeId}`;
const post = () =>
  fetch(url, {
    method: "POST",
    headers: { Authorization: `Bearer ${session.token}`, "Content-Type": "application/json" },
    body: JSON.stringify({ date: "2026-12-15T03:00:00.000Z", type: "entrada", items: [{ productId: "prod-2", quantity: 1.5, cost: 0 }] }),
  });

await (await post()).text();
await new Promise((resolve) => setTimeout(resolve, 50)); // the pool takes the connection back
// Resume from an I/O callback: the next request is then written in the poll phase, and the event
// loop runs its timers before it reads from the server's side again.
await stat("/");

let stalled = false;
diagnostics.subscribe("undici:client:sendHeaders", () => {
  if (stalled) return;
  stalled = true;
  const until = Date.now() + STALL_MS;
  while (Date.now() < until) {
    // The process gets no CPU: no timer runs and nothing is read.
  }
});

try {
  const res = await post();
  console.log(`answered ${res.status} on the reused connection`);
} catch (error) {
  const cause = (error as Error).cause as { code?: string; message?: string } | undefined;
  console.log(`failed: ${(error as Error).message} (${cause?.code}: ${cause?.message})`);
  process.exitCode = 1;
} finally {
  await stub.close();
}
