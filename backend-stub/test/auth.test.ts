import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { ADMIN, CASHIER, useStub, WHOAMI_ROUTE } from "./support.js";

const refresh = (fx: ReturnType<typeof useStub>, refreshToken: unknown) =>
  fx.call("/auth/refresh", {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ refreshToken }),
  });

describe("bearer tokens", () => {
  const fx = useStub();

  it("signIn gives a LoginResponse whose token opens protected routes", async () => {
    const session = await fx.signIn(CASHIER);
    assert.deepEqual(session.user, {
      id: "user-cashier",
      name: "Carla Dias",
      email: "caixa@loja.test",
      role: "cashier",
      storeId: "store-1",
      storeSlug: "loja-demo",
    });
    const res = await fx.callAs(session, WHOAMI_ROUTE);
    assert.equal(res.status, 200);
    assert.deepEqual(await res.json(), { userId: "user-cashier", storeId: "store-1" });
  });

  it("refuses missing, malformed, unknown and expired tokens with 401 and a message", async () => {
    const expired = await fx.signIn(ADMIN);
    fx.stub.control.expireAllAccessTokens();
    const cases: Array<[string, Record<string, string>, string]> = [
      ["no header", {}, "Não autenticado."],
      ["not a bearer", { Authorization: "Basic abc" }, "Não autenticado."],
      ["unknown token", { Authorization: "Bearer at_unknown" }, "Sessão expirada. Entre novamente."],
      ["expired token", { Authorization: `Bearer ${expired.token}` }, "Sessão expirada. Entre novamente."],
    ];
    for (const [name, headers, message] of cases) {
      const res = await fx.call(`${WHOAMI_ROUTE}?storeId=store-1`, { headers });
      assert.equal(res.status, 401, name);
      assert.deepEqual(await res.json(), { message }, name);
    }
  });

  it("expireAllAccessTokens expires only the tokens issued before it", async () => {
    const before = await fx.signIn(ADMIN);
    fx.stub.control.expireAllAccessTokens();
    const after = await fx.signIn(ADMIN);
    assert.equal((await fx.callAs(before, WHOAMI_ROUTE)).status, 401);
    assert.equal((await fx.callAs(after, WHOAMI_ROUTE)).status, 200);
  });

  it("an access token TTL of 0 issues tokens that are expired at once; reset restores the default", async () => {
    fx.stub.control.setAccessTokenTtlMs(0);
    assert.equal((await fx.callAs(await fx.signIn(ADMIN), WHOAMI_ROUTE)).status, 401);
    fx.stub.control.reset();
    assert.equal((await fx.callAs(await fx.signIn(ADMIN), WHOAMI_ROUTE)).status, 200);
  });

  it("reset forgets every token", async () => {
    const session = await fx.signIn(ADMIN);
    fx.stub.control.reset();
    assert.equal((await fx.callAs(session, WHOAMI_ROUTE)).status, 401);
    assert.equal((await refresh(fx, session.refreshToken)).status, 401);
  });
});

describe("POST /auth/refresh", () => {
  const fx = useStub();

  it("rotates: a new pair for the user, and the old refresh token refused afterwards", async () => {
    const first = await fx.signIn(CASHIER);
    fx.stub.control.expireAllAccessTokens();

    const res = await refresh(fx, first.refreshToken);
    assert.equal(res.status, 200);
    const second = (await res.json()) as LoginResponse;
    assert.deepEqual(second.user, first.user);
    assert.notEqual(second.token, first.token);
    assert.notEqual(second.refreshToken, first.refreshToken);
    assert.equal((await fx.callAs(second, WHOAMI_ROUTE)).status, 200);

    const reused = await refresh(fx, first.refreshToken);
    assert.equal(reused.status, 401);
    assert.deepEqual(await reused.json(), { message: "Sessão expirada. Entre novamente." });
    assert.equal((await refresh(fx, second.refreshToken)).status, 200, "the rotated-in token still works");
  });

  it("five concurrent exchanges of one token: exactly one rotates, the others get 401", async () => {
    const session = await fx.signIn(ADMIN);
    const answers = await Promise.all(Array.from({ length: 5 }, () => refresh(fx, session.refreshToken)));
    const statuses = answers.map((res) => res.status).sort();
    assert.deepEqual(statuses, [200, 401, 401, 401, 401]);
    const winner = (await answers.find((res) => res.status === 200)!.json()) as LoginResponse;
    assert.equal((await refresh(fx, winner.refreshToken)).status, 200, "the winner's new token is not revoked");
  });

  it("refuses revoked tokens with 401 and a body without refreshToken with 400", async () => {
    const session = await fx.signIn(ADMIN);
    fx.stub.control.revokeRefreshTokens();
    assert.equal((await refresh(fx, session.refreshToken)).status, 401);

    for (const bad of [undefined, "", 42]) {
      const res = await refresh(fx, bad);
      assert.equal(res.status, 400, String(bad));
      assert.deepEqual(await res.json(), { message: "Informe o refreshToken." });
    }
  });

  it("refuses the refresh of a user who was deactivated meanwhile", async () => {
    const session = await fx.signIn(CASHIER);
    fx.stub.state.users.find((user) => user.email === CASHIER)!.active = false;
    assert.equal((await refresh(fx, session.refreshToken)).status, 401);
  });
});
