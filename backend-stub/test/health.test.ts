import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { rawRequest, useStub } from "./support.js";

describe("GET /health", () => {
  const fx = useStub();

  it("answers 200 without a bearer token or storeId", async () => {
    const res = await fx.call("/health");
    assert.equal(res.status, 200);
    assert.deepEqual(await res.json(), { status: "ok" });
  });

  it("ignores a stale bearer token, as a public route does", async () => {
    const res = await fx.call("/health", { headers: { Authorization: "Bearer stale" } });
    assert.equal(res.status, 200);
  });

  it("answers HEAD with headers only", async () => {
    const res = await rawRequest(fx.stub.url + "/health", { method: "HEAD" });
    assert.equal(res.status, 200);
    assert.equal(res.body.length, 0);
  });

  it("is reachable only under the API base", async () => {
    const res = await fetch(fx.stub.url.replace("/api/v1", "") + "/health");
    assert.equal(res.status, 404);
    assert.deepEqual(await res.json(), { message: "Rota não encontrada." });
  });
});
