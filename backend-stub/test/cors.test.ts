import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import { download, startStub, type RunningStub } from "../src/index.js";
import { originAllowed } from "../src/cors.js";
import { ADMIN, rawRequest, useStub, WHOAMI_ROUTE } from "./support.js";

const ORIGINS = ["balcora://app", "http://127.0.0.1:3085", "http://localhost:5173"];
const REPORT_NAME = "relatório de março.csv";

describe("CORS", () => {
  const fx = useStub();

  const addDownloadRoute = () =>
    fx.stub.control.addRoute({
      method: "GET",
      path: "/test/download",
      handler: () => download("a;b\n1;2\n", { contentType: "text/csv; charset=utf-8", filename: REPORT_NAME }),
    });

  it("answers a preflight from each allowed origin with the methods and headers the client sends", async () => {
    for (const origin of ORIGINS) {
      const res = await rawRequest(`${fx.stub.url}/test/download?storeId=store-1`, {
        method: "OPTIONS",
        headers: { Origin: origin, "Access-Control-Request-Method": "POST", "Access-Control-Request-Headers": "authorization,content-type,idempotency-key" },
      });
      assert.equal(res.status, 204, origin);
      assert.equal(res.body.length, 0, origin);
      assert.equal(res.headers["access-control-allow-origin"], origin);
      assert.match(String(res.headers["access-control-allow-methods"]), /\bPOST\b/);
      const allowed = String(res.headers["access-control-allow-headers"]).toLowerCase().split(/,\s*/);
      for (const header of ["authorization", "content-type", "x-device-credential", "idempotency-key"]) {
        assert.ok(allowed.includes(header), `${origin} allows ${header}`);
      }
    }
    assert.equal(fx.stub.control.requestCount("/test/download"), 0, "preflights are not counted as calls");
    assert.equal(fx.stub.control.requestCount("/test/download", "OPTIONS"), ORIGINS.length);
  });

  it("lets each allowed origin read Content-Disposition of a download, in both name forms", async () => {
    addDownloadRoute();
    const session = await fx.signIn(ADMIN);
    for (const origin of ORIGINS) {
      const res = await rawRequest(`${fx.stub.url}/test/download?storeId=store-1`, {
        headers: { Origin: origin, Authorization: `Bearer ${session.token}` },
      });
      assert.equal(res.status, 200, origin);
      assert.equal(res.headers["access-control-allow-origin"], origin);
      assert.match(String(res.headers["access-control-expose-headers"]), /\bContent-Disposition\b/);
      assert.equal(
        res.headers["content-disposition"],
        `attachment; filename="relatorio de marco.csv"; filename*=UTF-8''relat%C3%B3rio%20de%20mar%C3%A7o.csv`,
      );
      assert.equal(res.body.toString("utf8"), "a;b\n1;2\n");
    }
  });

  it("puts the CORS headers on errors too, so the client can read their message", async () => {
    const res = await rawRequest(fx.stub.url + WHOAMI_ROUTE, { headers: { Origin: "balcora://app" } });
    assert.equal(res.status, 401);
    assert.equal(res.headers["access-control-allow-origin"], "balcora://app");
  });

  it("gives a foreign origin no CORS headers and refuses its preflight", async () => {
    const preflight = await rawRequest(`${fx.stub.url}/health`, {
      method: "OPTIONS",
      headers: { Origin: "https://evil.example", "Access-Control-Request-Method": "GET" },
    });
    assert.equal(preflight.status, 403);
    assert.equal(preflight.headers["access-control-allow-origin"], undefined);
    assert.deepEqual(JSON.parse(preflight.body.toString()), { message: "Origem não permitida." });

    const plain = await rawRequest(`${fx.stub.url}/health`, { headers: { Origin: "https://evil.example" } });
    assert.equal(plain.status, 200);
    assert.equal(plain.headers["access-control-allow-origin"], undefined);
    assert.equal(plain.headers.vary, "Origin");
  });
});

describe("CORS origin list", () => {
  it("matches exact origins, any port of a host, and nothing else", () => {
    const patterns = ["balcora://app", "http://127.0.0.1:*", "http://localhost:*"];
    const cases: Array<[origin: string, allowed: boolean]> = [
      ["balcora://app", true],
      ["http://127.0.0.1:3085", true],
      ["http://localhost", true],
      ["http://localhost:5173", true],
      ["balcora://app.evil", false],
      ["http://127.0.0.1.evil.test:80", false],
      ["http://localhost:80/x", false],
      ["https://localhost:5173", false],
      ["null", false],
    ];
    for (const [origin, allowed] of cases) assert.equal(originAllowed(origin, patterns), allowed, origin);
    assert.equal(originAllowed("https://anything.test", ["*"]), true);
  });

  let stub: RunningStub;
  before(async () => {
    stub = await startStub({ corsOrigins: ["https://demo.balcora.test"] });
  });
  after(() => stub.close());

  it("a configured list replaces the defaults", async () => {
    const configured = await rawRequest(`${stub.url}/health`, { headers: { Origin: "https://demo.balcora.test" } });
    assert.equal(configured.headers["access-control-allow-origin"], "https://demo.balcora.test");
    const dropped = await rawRequest(`${stub.url}/health`, { headers: { Origin: "balcora://app" } });
    assert.equal(dropped.headers["access-control-allow-origin"], undefined);
  });
});
