import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { startStub, type RunningStub } from "../src/index.js";

// A raw request: fetch would normalise "/../" away before it reaches the server.
function get(port: number, path: string): Promise<{ status: number; type: string; body: string }> {
  return new Promise((resolve, reject) => {
    const req = request({ host: "127.0.0.1", port, path, method: "GET", timeout: 10_000 }, (res) => {
      const chunks: Buffer[] = [];
      res.on("data", (chunk: Buffer) => chunks.push(chunk));
      res.on("end", () => resolve({ status: res.statusCode ?? 0, type: String(res.headers["content-type"]), body: Buffer.concat(chunks).toString("utf8") }));
    });
    req.on("timeout", () => req.destroy(new Error(`no answer for ${path}`)));
    req.on("error", reject);
    req.end();
  });
}

describe("the demo's public site", () => {
  const folder = mkdtempSync(join(tmpdir(), "balcora-site-"));
  const outside = mkdtempSync(join(tmpdir(), "balcora-outside-"));
  let withSite: RunningStub;
  let withoutSite: RunningStub;

  before(async () => {
    writeFileSync(join(folder, "index.html"), "root page");
    mkdirSync(join(folder, "boleto"));
    writeFileSync(join(folder, "boleto", "index.html"), "boleto page");
    mkdirSync(join(folder, "_next"));
    writeFileSync(join(folder, "_next", "app.js"), "console.log(1)");
    writeFileSync(join(outside, "secret.txt"), "secret");
    withSite = await startStub({ siteDir: folder });
    withoutSite = await startStub();
  });
  after(async () => {
    await Promise.all([withSite.close(), withoutSite.close()]);
    rmSync(folder, { recursive: true, force: true });
    rmSync(outside, { recursive: true, force: true });
  });

  it("answers the export's pages and files outside the API, unknown paths with the root page", async () => {
    const cases: [string, string, string][] = [
      ["/boleto/?t=abc", "boleto page", "text/html; charset=utf-8"],
      ["/boleto", "boleto page", "text/html; charset=utf-8"],
      ["/_next/app.js", "console.log(1)", "text/javascript; charset=utf-8"],
      ["/orcamento/?t=x", "root page", "text/html; charset=utf-8"],
      [`/../${outside.split("/").pop()}/secret.txt`, "root page", "text/html; charset=utf-8"],
      ["/%2e%2e/%2e%2e/etc/passwd", "root page", "text/html; charset=utf-8"],
      ["/%E0%A4%A", "root page", "text/html; charset=utf-8"],
    ];
    for (const [path, body, type] of cases) {
      assert.deepEqual(await get(withSite.port, path), { status: 200, type, body }, path);
    }
  });

  it("keeps the API where it was, and answers nothing outside it without a site", async () => {
    assert.equal((await get(withSite.port, "/api/v1/health")).status, 200);
    assert.equal((await get(withoutSite.port, "/boleto/?t=abc")).status, 404);
  });
});
