import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { json } from "../src/index.js";
import { ADMIN, useStub, WHOAMI_ROUTE } from "./support.js";

describe("storeId scoping and public routes", () => {
  const fx = useStub();

  it("checks storeId against the token's user on store-scoped routes", async () => {
    const session = await fx.signIn(ADMIN);
    const headers = { Authorization: `Bearer ${session.token}` };
    const cases: Array<[query: string, status: number, message?: string]> = [
      ["?storeId=store-1", 200],
      ["", 400, "Informe a loja (parâmetro storeId)."],
      ["?storeId=", 403, "Você não tem acesso a esta loja."],
      ["?storeId=store-2", 403, "Você não tem acesso a esta loja."],
      ["?storeId=store-1&storeId=store-2", 403, "Você não tem acesso a esta loja."],
      ["?page=1&storeId=store-1", 200],
    ];
    for (const [query, status, message] of cases) {
      const res = await fx.call(WHOAMI_ROUTE + query, { headers });
      assert.equal(res.status, status, query);
      if (message) assert.deepEqual(await res.json(), { message }, query);
    }
  });

  it("asks for the bearer before the store: a call without a token is 401 even without storeId", async () => {
    assert.equal((await fx.call(WHOAMI_ROUTE)).status, 401);
  });

  it("a route with storeScoped false needs the bearer but not storeId, and still refuses another store", async () => {
    fx.stub.control.addRoute({ method: "GET", path: "/test/unscoped", storeScoped: false, handler: () => json({ ok: true }) });
    const session = await fx.signIn(ADMIN);
    const headers = { Authorization: `Bearer ${session.token}` };
    assert.equal((await fx.call("/test/unscoped", { headers })).status, 200);
    assert.equal((await fx.call("/test/unscoped?storeId=store-2", { headers })).status, 403);
    assert.equal((await fx.call("/test/unscoped")).status, 401);
  });

  it("a public route takes neither bearer nor storeId and sees no user", async () => {
    fx.stub.control.addRoute({
      method: "GET",
      path: "/test/public/:slug",
      public: true,
      handler: (ctx) => json({ slug: ctx.params.slug, user: ctx.user }),
    });
    const res = await fx.call("/test/public/loja%20demo?storeId=whatever");
    assert.equal(res.status, 200);
    assert.deepEqual(await res.json(), { slug: "loja demo", user: null });
  });
});
