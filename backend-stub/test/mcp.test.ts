import assert from "node:assert/strict";
import { describe, it } from "node:test";
import type { LoginResponse } from "../src/index.js";
import { CASHIER, MANAGER, useStub } from "./support.js";

const consent = { response_type: "code", client_id: "claude-connector", redirect_uri: "https://claude.ai/api/mcp/auth_callback", code_challenge: "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM", code_challenge_method: "S256", state: "xyz" };

describe("AI connector", () => {
  const fx = useStub();
  const send = async (session: LoginResponse, method: string, path: string, body?: unknown) => {
    const res = await fx.callAs(session, path, { method, headers: { "Content-Type": "application/json" }, body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await res.text();
    return { status: res.status, body: text === "" ? null : JSON.parse(text) };
  };

  it("the consent request is checked, shows the client's redirect host, and an approval returns a code to that address", async () => {
    const cashier = await fx.signIn(CASHIER);
    const query = (params: Record<string, string>) => "/oauth/consent?" + new URLSearchParams(params).toString();
    for (const [change, message] of [
      [{ response_type: "token" }, "response_type deve ser code."],
      [{ client_id: "outro" }, "Conector desconhecido."],
      [{ redirect_uri: "https://evil.test/cb" }, "redirect_uri não cadastrado para este conector."],
      [{ code_challenge_method: "plain" }, "Informe code_challenge com o método S256."],
    ] as const) {
      const refused = await send(cashier, "GET", query({ ...consent, ...change }));
      assert.deepEqual([refused.status, refused.body.message], [400, message]);
    }
    const shown = await send(cashier, "GET", query(consent));
    assert.deepEqual([shown.body.client, shown.body.store.name.length > 0], [{ name: "Claude", redirectHost: "claude.ai" }, true]);

    const approved = await send(cashier, "POST", "/oauth/consent", { ...consent, approve: true });
    const back = new URL(approved.body.redirectTo);
    assert.deepEqual([back.origin + back.pathname, back.searchParams.get("state"), back.searchParams.get("code")?.length], ["https://claude.ai/api/mcp/auth_callback", "xyz", 24]);
    const refused = await send(cashier, "POST", "/oauth/consent", { ...consent, approve: false });
    assert.equal(new URL(refused.body.redirectTo).searchParams.get("error"), "access_denied");
    assert.equal((await send(cashier, "POST", "/oauth/consent", { ...consent })).status, 422);
  });

  it("lists the store's authorisations; only a manager revokes; the feature gates it all", async () => {
    const cashier = await fx.signIn(CASHIER);
    const manager = await fx.signIn(MANAGER);
    const list = await send(cashier, "GET", "/integrations/mcp/authorizations");
    assert.deepEqual(list.body[0], { id: "mcp-auth-1", clientName: "Claude", userName: "Ana Souza", userEmail: "admin@loja.test", createdAt: "2026-01-10T13:00:00.000Z", lastUsedAt: null });
    assert.equal((await send(cashier, "DELETE", "/integrations/mcp/authorizations/mcp-auth-1")).status, 403);
    assert.equal((await send(manager, "DELETE", "/integrations/mcp/authorizations/mcp-auth-1")).status, 204);
    assert.equal((await send(manager, "DELETE", "/integrations/mcp/authorizations/mcp-auth-1")).status, 404);
    assert.match((await send(cashier, "GET", "/integrations/mcp")).body.connectorUrl, /\/mcp\/[a-z0-9-]+$/);
    fx.stub.state.stores.find((store) => store.id === "store-1")!.features!.find((flag) => flag.featureKey === "mcp")!.enabled = false;
    const off = await send(manager, "GET", "/integrations/mcp");
    assert.deepEqual([off.status, off.body.message], [403, "A integração com IA não está habilitada nesta loja."]);
  });
});
