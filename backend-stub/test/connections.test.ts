import assert from "node:assert/strict";
import { Agent, request } from "node:http";
import { describe, it } from "node:test";
import { useStub } from "./support.js";

// A server that closes idle kept-alive connections on a timer races the client that reuses one: on
// a starved machine the timer can fire after the client has written its next request and before the
// server has read it, and the client sees a reset it does not retry. So the stand-in leaves closing
// an idle connection to the client; the answers announce no idle limit.

function get(url: string, agent: Agent): Promise<{ headers: Record<string, string | string[] | undefined>; reusedSocket: boolean }> {
  return new Promise((resolve, reject) => {
    const req = request(url, { agent }, (res) => {
      res.resume();
      res.on("end", () => resolve({ headers: res.headers, reusedSocket: req.reusedSocket }));
      res.on("error", reject);
    });
    req.on("error", reject);
    req.end();
  });
}

describe("kept-alive connections", () => {
  const fx = useStub();

  it("are kept with no idle limit announced, and the next request reuses the connection", async () => {
    const agent = new Agent({ keepAlive: true, maxSockets: 1 });
    try {
      const first = await get(fx.stub.url + "/health", agent);
      assert.deepEqual([first.headers.connection, first.headers["keep-alive"]], ["keep-alive", undefined]);
      const second = await get(fx.stub.url + "/health", agent);
      assert.equal(second.reusedSocket, true);
    } finally {
      agent.destroy();
    }
  });
});
