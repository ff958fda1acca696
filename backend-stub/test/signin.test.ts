import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { ADMIN, CASHIER, MANAGER, useStub } from "./support.js";

const post = (fx: ReturnType<typeof useStub>, path: string, body: unknown, headers: Record<string, string> = {}) =>
  fx.call(path, { method: "POST", headers: { "Content-Type": "application/json", ...headers }, body: JSON.stringify(body) });

describe("POST /auth/login", () => {
  const fx = useStub();

  it("answers a LoginResponse whose tokens open /auth/me, for each role", async () => {
    for (const [email, role] of [[ADMIN, "admin"], [MANAGER, "manager"], [CASHIER, "cashier"]] as const) {
      const res = await post(fx, "/auth/login", { email: email.toUpperCase(), password: "senha123", keepConnected: true });
      assert.equal(res.status, 200, email);
      const session = (await res.json()) as LoginResponse;
      assert.equal(session.user.role, role);
      assert.equal(session.user.storeSlug, "loja-demo");
      const me = await fx.callAs(session, "/auth/me");
      assert.deepEqual(await me.json(), session.user);
    }
  });

  it("refuses with the statuses the interface tells apart", async () => {
    fx.stub.state.deviceCredentials.set("dc_known", { storeId: "store-1" });
    fx.stub.state.stores.push({ ...fx.stub.state.stores[0]!, id: "store-2", slug: "fechada", active: false });
    const cases: Array<[string, Record<string, unknown>, number]> = [
      ["right", { email: CASHIER, password: "senha123", slug: " Loja-Demo ", deviceCredential: "dc_known" }, 200],
      ["unknown store", { email: CASHIER, password: "senha123", slug: "nenhuma" }, 400],
      ["inactive store", { email: CASHIER, password: "senha123", slug: "fechada" }, 400],
      ["wrong password", { email: CASHIER, password: "senha124" }, 401],
      ["unknown e-mail", { email: "ninguem@loja.test", password: "senha123" }, 401],
      ["unknown device", { email: CASHIER, password: "senha123", deviceCredential: "dc_gone" }, 403],
      ["unknown device, wrong password", { email: CASHIER, password: "x", deviceCredential: "dc_gone" }, 401],
    ];
    for (const [name, body, status] of cases) assert.equal((await post(fx, "/auth/login", body)).status, status, name);
  });

  it("the device check answers the computer for a known credential and 401 otherwise", async () => {
    fx.stub.state.deviceCredentials.set("dc_known", { storeId: "store-1" });
    assert.equal((await fx.call("/devices/me", { headers: { "x-device-credential": "dc_known" } })).status, 200);
    assert.equal((await fx.call("/devices/me", { headers: { "x-device-credential": "dc_gone" } })).status, 401);
    assert.equal((await fx.call("/devices/me")).status, 401);
  });

  it("logout revokes the refresh token and answers 204 for anything", async () => {
    const session = await fx.signIn(ADMIN);
    assert.equal((await post(fx, "/auth/logout", { refreshToken: session.refreshToken })).status, 204);
    assert.equal((await post(fx, "/auth/refresh", { refreshToken: session.refreshToken })).status, 401);
    assert.equal((await post(fx, "/auth/logout", {})).status, 204);
  });
});

describe("password links", () => {
  const fx = useStub();

  it("forgot → e-mail with a token → reset once → sign in with the new password", async () => {
    assert.equal((await post(fx, "/auth/forgot-password", { email: "ninguem@loja.test" })).status, 204);
    assert.equal(fx.stub.state.outbox.length, 0, "no e-mail for an unknown address");
    assert.equal((await post(fx, "/auth/forgot-password", { email: CASHIER })).status, 204);
    const { token } = fx.stub.state.outbox.at(-1)!;

    assert.equal((await post(fx, "/auth/reset-password", { token, password: "fraca123" })).status, 422);
    assert.equal((await post(fx, "/auth/reset-password", { token, password: "Nova#Senha1" })).status, 204);
    assert.equal((await post(fx, "/auth/reset-password", { token, password: "Outra#Senha1" })).status, 400, "used once");
    assert.equal((await post(fx, "/auth/reset-password", { token: "pr_x", password: "Outra#Senha1" })).status, 400);
    assert.equal((await post(fx, "/auth/login", { email: CASHIER, password: "senha123" })).status, 401);
    assert.equal((await post(fx, "/auth/login", { email: CASHIER, password: "Nova#Senha1" })).status, 200);
  });
});

describe("/auth/me and /users", () => {
  const fx = useStub();

  it("PATCH changes the name and, with the current password, the password", async () => {
    const session = await fx.signIn(MANAGER);
    const patch = (body: unknown) =>
      fx.callAs(session, "/auth/me", { method: "PATCH", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });
    assert.equal((await patch({ newPassword: "Nova#Senha1", currentPassword: "errada" })).status, 400);
    assert.equal((await patch({ email: ADMIN })).status, 409);
    const res = await patch({ name: "Gabriel L.", currentPassword: "senha123", newPassword: "Nova#Senha1" });
    assert.equal(res.status, 200);
    assert.equal(((await res.json()) as { name: string }).name, "Gabriel L.");
    assert.equal((await post(fx, "/auth/login", { email: MANAGER, password: "Nova#Senha1" })).status, 200);
  });

  it("GET /users lists the store's staff as full user records", async () => {
    const res = await fx.callAs(await fx.signIn(CASHIER), "/users");
    assert.equal(res.status, 200);
    const users = (await res.json()) as Array<Record<string, unknown>>;
    assert.deepEqual(users.map((user) => user.email), [ADMIN, MANAGER, CASHIER]);
    assert.deepEqual(Object.keys(users[0]!).sort(), [
      "commissionPercent", "email", "id", "isSeller", "lastActivity", "maxDiscountPercent", "name", "role", "status", "storeId",
    ]);
  });
});
