import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { json } from "../src/index.js";
import { ADMIN, rawRequest, useStub, WHOAMI_ROUTE } from "./support.js";

const nextTurn = () => new Promise((resolve) => setImmediate(resolve));

describe("control", () => {
  const fx = useStub();

  it("logs each request with method, path, query, headers, body and status, and counts by prefix", async () => {
    const session = await fx.signIn(ADMIN);
    await fx.callAs(session, WHOAMI_ROUTE + "?search=caf%C3%A9%20torrado");
    await fx.call("/auth/refresh", { method: "POST", headers: { "Content-Type": "application/json" }, body: '{"refreshToken":"x"}' });
    await fx.call("/health");

    const [whoami, refresh] = fx.stub.control.requests();
    assert.equal(whoami!.method, "GET");
    assert.equal(whoami!.path, WHOAMI_ROUTE);
    assert.equal(whoami!.search, "search=caf%C3%A9%20torrado&storeId=store-1");
    assert.deepEqual(whoami!.query, { search: "café torrado", storeId: "store-1" });
    assert.equal(whoami!.headers.authorization, `Bearer ${session.token}`);
    assert.equal(whoami!.status, 200);
    assert.deepEqual(refresh!.body, { refreshToken: "x" });
    assert.equal(refresh!.status, 401);

    const counts: Array<[prefix: string, method: string | undefined, count: number]> = [
      ["/", undefined, 3],
      ["/auth", undefined, 1],
      ["/auth/", undefined, 1],
      ["/au", undefined, 0],
      ["/auth/refresh", "POST", 1],
      ["/auth/refresh", "GET", 0],
      ["/health", undefined, 1],
    ];
    for (const [prefix, method, count] of counts) assert.equal(fx.stub.control.requestCount(prefix, method), count, `${prefix} ${method}`);
    fx.stub.control.clearRequests();
    assert.equal(fx.stub.control.requestCount("/"), 0);
  });

  it("failNext answers the scripted status once, then the route answers again", async () => {
    const cases: Array<[body: unknown, contentType: RegExp | null, text: string]> = [
      [undefined, /^application\/json/, '{"message":"Erro interno do servidor."}'],
      [{ error: "Falhou só com error." }, /^application\/json/, '{"error":"Falhou só com error."}'],
      ["<html>Bad gateway</html>", /^text\/plain/, "<html>Bad gateway</html>"],
      [null, null, ""],
    ];
    for (const [body, contentType, text] of cases) {
      fx.stub.control.failNext("/health", body === undefined ? 500 : 502, body);
      const failed = await fx.call("/health");
      assert.equal(failed.status, body === undefined ? 500 : 502);
      if (contentType) assert.match(failed.headers.get("content-type") ?? "", contentType);
      else assert.equal(failed.headers.get("content-type"), null);
      assert.equal(await failed.text(), text);
      assert.equal((await fx.call("/health")).status, 200, "consumed after one request");
    }
  });

  it("failNext takes times and method, and runs before authentication", async () => {
    fx.stub.control.failNext("/auth/refresh", 503, undefined, { times: 2, method: "POST" });
    assert.equal((await fx.call("/auth/refresh")).status, 405, "a GET does not consume it");
    const refresh = () => fx.call("/auth/refresh", { method: "POST" });
    assert.deepEqual([(await refresh()).status, (await refresh()).status, (await refresh()).status], [503, 503, 400]);

    fx.stub.control.failNext(WHOAMI_ROUTE, 401, { message: "Token revogado." });
    const res = await fx.callAs(await fx.signIn(ADMIN), WHOAMI_ROUTE);
    assert.equal(res.status, 401);
    assert.deepEqual(await res.json(), { message: "Token revogado." });
  });

  it("setDelay holds matching requests while others are answered; 0 removes it", async () => {
    fx.stub.control.setDelay("/test/slow", 60_000);
    fx.stub.control.addRoute({ method: "GET", path: "/test/slow", public: true, handler: () => json({ ok: true }) });
    const abort = new AbortController();
    const slow = fx.call("/test/slow", { signal: abort.signal });
    while (fx.stub.control.requestCount("/test/slow") === 0) await nextTurn();

    assert.equal((await fx.call("/health")).status, 200);
    assert.equal(fx.stub.control.requests().find((entry) => entry.path === "/test/slow")!.status, null, "still held");
    abort.abort();
    await assert.rejects(slow, { name: "AbortError" });

    fx.stub.control.setDelay("/test/slow", 0);
    assert.equal((await fx.call("/test/slow")).status, 200);
  });

  it("stopResponding drops connections (a transport failure) until resume", async () => {
    fx.stub.control.stopResponding();
    await assert.rejects(fx.call("/health"), TypeError);
    await assert.rejects(rawRequest(fx.stub.url + "/health"), /socket hang up|ECONNRESET/);
    assert.equal(fx.stub.control.requests().at(-1)!.status, null);
    fx.stub.control.resume();
    assert.equal((await fx.call("/health")).status, 200);
  });

  it("reset brings back the seeds and clears scripted behaviour and the log", async () => {
    fx.stub.state.products.length = 0;
    fx.stub.control.setPermission("cancel_sale", true);
    fx.stub.control.failNext("/health", 500);
    fx.stub.control.setDelay("/health", 60_000);
    fx.stub.control.stopResponding();
    fx.stub.control.reset();

    assert.equal((await fx.call("/health")).status, 200);
    assert.equal(fx.stub.control.requestCount("/"), 1);
    assert.equal(fx.stub.state.products.length, 6);
    assert.equal(fx.stub.state.stores[0]!.permissions.find((p) => p.permissionKey === "cancel_sale")!.enabled, false);
  });

  it("seeds the demo store with an admin, a manager and a cashier, a leaner store, products and customers", () => {
    const { stores, users, products, customers } = fx.stub.state;
    assert.deepEqual(
      stores.map(({ id, slug, name }) => ({ id, slug, name })),
      [
        { id: "store-1", slug: "loja-demo", name: "Loja Demo" },
        { id: "store-lean", slug: "mercadinho-enxuto", name: "Mercadinho Enxuto" },
      ],
    );
    assert.deepEqual(
      users.map(({ email, role, password, storeId }) => [email, role, password, storeId]),
      [
        ["admin@loja.test", "admin", "senha123", "store-1"],
        ["gerente@loja.test", "manager", "senha123", "store-1"],
        ["caixa@loja.test", "cashier", "senha123", "store-1"],
        ["gerente@enxuta.test", "manager", "senha123", "store-lean"],
        ["caixa@enxuta.test", "cashier", "senha123", "store-lean"],
      ],
    );
    assert.ok(products.some((p) => p.type === "service") && products.some((p) => !p.active));
    assert.ok(customers.some((c) => c.type === "PF") && customers.some((c) => c.type === "PJ"));
  });

  it("signIn refuses an unknown or inactive user", async () => {
    await assert.rejects(fx.signIn("ninguem@loja.test"), /no active seeded user/);
    fx.stub.state.users[2]!.active = false;
    await assert.rejects(fx.signIn("caixa@loja.test"), /no active seeded user/);
  });

  it("addRoute replaces a test route of the same method and path, never a product route, and can be undone", async () => {
    assert.throws(() => fx.stub.control.addRoute({ method: "GET", path: "/health", handler: () => json({}) }), /may not replace/);
    fx.stub.control.addRoute({ method: "GET", path: "/test/v", public: true, handler: () => json({ v: 1 }) });
    const remove = fx.stub.control.addRoute({ method: "GET", path: "/test/v/", public: true, handler: () => json({ v: 2 }) });
    assert.deepEqual(await (await fx.call("/test/v")).json(), { v: 2 });
    remove();
    assert.equal((await fx.call("/test/v")).status, 404);
  });

  it("a static path wins over a parameter at the same place", async () => {
    fx.stub.control.addRoute({ method: "GET", path: "/test/items/:id", public: true, handler: (ctx) => json({ id: ctx.params.id }) });
    fx.stub.control.addRoute({ method: "GET", path: "/test/items/low-stock", public: true, handler: () => json({ low: true }) });
    assert.deepEqual(await (await fx.call("/test/items/low-stock")).json(), { low: true });
    assert.deepEqual(await (await fx.call("/test/items/a%2Fb")).json(), { id: "a/b" });
  });
});
