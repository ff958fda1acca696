import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { ADMIN, CASHIER, useStub } from "./support.js";

const jsonInit = (method: string, body: unknown): RequestInit => ({
  method,
  headers: { "Content-Type": "application/json" },
  body: JSON.stringify(body),
});

describe("catalogue", () => {
  const fx = useStub();

  it("filters products by search, type, low stock and active", async () => {
    const admin = await fx.signIn(ADMIN);
    const cases: Array<[query: string, ids: string[]]> = [
      ["search=caf", ["prod-1", "prod-5"]],
      ["search=ACU-", ["prod-2"]],
      ["type=service", ["prod-6"]],
      ["lowStock=true", ["prod-2"]],
      ["active=false", ["prod-5"]],
    ];
    for (const [query, ids] of cases) {
      const page = (await (await fx.callAs(admin, `/products?${query}`)).json()) as { data: { id: string }[] };
      assert.deepEqual(page.data.map((product) => product.id), ids, query);
    }
  });

  it("withholds cost from a cashier without view_cost", async () => {
    const read = async (email: string) => (await (await fx.callAs(await fx.signIn(email), "/products/prod-1")).json()) as { cost?: number };
    assert.equal((await read(ADMIN)).cost, 11.4);
    assert.equal("cost" in (await read(CASHIER)), false);
    fx.stub.control.setPermission("view_cost", true);
    assert.equal((await read(CASHIER)).cost, 11.4);
  });

  it("applicable properties: the global ones and those of the category, at the capture point", async () => {
    const admin = await fx.signIn(ADMIN);
    const names = async (query: string) =>
      ((await (await fx.callAs(admin, `/product-attributes/applicable${query}`)).json()) as { name: string }[]).map((attribute) => attribute.name);
    assert.deepEqual(await names("?category=Bebidas&capturePoint=PRODUCT_DEFINITION"), ["Origem do grão", "Gelado"]);
    assert.deepEqual(await names("?capturePoint=INVENTORY_ENTRY"), ["Número de série"]);
  });

  it("a file goes presign → PUT with its type and no bearer → confirm, and is then served", async () => {
    const admin = await fx.signIn(ADMIN);
    const bytes = Buffer.concat([Buffer.from([0x89]), Buffer.from("PNG\r\n\x1a\n"), Buffer.from("rest of a png")]);
    const presign = await fx.callAs(admin, "/files/presign", jsonInit("POST", { mimeType: "image/png", originalName: "a.png", sizeBytes: bytes.length, category: "products" }));
    const { file, presignedUrl } = (await presign.json()) as { file: { id: string }; presignedUrl: string };

    const early = await fx.callAs(admin, `/files/${file.id}/confirm`, jsonInit("PATCH", { sizeBytes: bytes.length }));
    assert.equal(early.status, 409, "nothing to confirm before the PUT");
    assert.equal((await fetch(presignedUrl.replace(/token=\w+/, "token=wrong"), { method: "PUT", headers: { "Content-Type": "image/png" }, body: bytes })).status, 403);
    const put = await fetch(presignedUrl, { method: "PUT", headers: { "Content-Type": "image/png", Origin: "balcora://app" }, body: bytes });
    assert.equal(put.status, 200);
    assert.equal(put.headers.get("access-control-allow-origin"), "balcora://app");

    const confirmed = (await (await fx.callAs(admin, `/files/${file.id}/confirm`, jsonInit("PATCH", { sizeBytes: bytes.length }))).json()) as { id: string; url: string };
    assert.equal(confirmed.id, file.id);
    const served = await fetch(confirmed.url);
    assert.equal(served.headers.get("content-type"), "image/png");
    assert.deepEqual(Buffer.from(await served.arrayBuffer()), bytes);
  });

  it("refuses at presign a file above 5 MB", async () => {
    const admin = await fx.signIn(ADMIN);
    const res = await fx.callAs(admin, "/files/presign", jsonInit("POST", { mimeType: "image/png", originalName: "big.png", sizeBytes: 5 * 1024 * 1024 + 1 }));
    assert.equal(res.status, 413);
  });
});
