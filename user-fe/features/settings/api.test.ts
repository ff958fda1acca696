import { afterEach, beforeEach, expect, test, vi } from "vitest";
import { mcpApi, sellersApi, settingsApi } from "./api";

let sent: { url: string; method: string; body: unknown }[];

beforeEach(() => {
  sent = [];
  vi.stubGlobal(
    "fetch",
    vi.fn(async (url: string, init: RequestInit) => {
      sent.push({ url, method: init.method ?? "GET", body: init.body === undefined ? undefined : JSON.parse(String(init.body)) });
      return new Response(JSON.stringify({ redirectTo: "https://cliente.test/volta?code=1" }), { status: 200 });
    }),
  );
});
afterEach(() => vi.unstubAllGlobals());

const path = (url: string) => url.replace(/^https?:\/\/[^/]+\/api\/v1/, "");

test("a consent parameter absent from the page is absent from both the query and the body", async () => {
  const params = { client_id: "c1", state: "a b", scope: undefined };
  await mcpApi.getOAuthConsent(params);
  const redirect = await mcpApi.submitOAuthConsent(params, true);
  expect(path(sent[0]!.url)).toBe("/oauth/consent?client_id=c1&state=a%20b");
  expect(sent[1]!.body).toEqual({ client_id: "c1", state: "a b", approve: true });
  expect(redirect).toBe("https://cliente.test/volta?code=1");
});

test("ids become one path segment; a seller's limit of null travels as null", async () => {
  await sellersApi.updateSeller("u/1", { isSeller: true, commissionPercent: 3, maxDiscountPercent: null });
  await settingsApi.setPermission("perm-2", false);
  await mcpApi.revokeMcpAuthorization("a?b");
  expect(sent.map((request) => [request.method, path(request.url)])).toEqual([
    ["PATCH", "/users/u%2F1/seller"],
    ["PATCH", "/settings/permissions/perm-2"],
    ["DELETE", "/integrations/mcp/authorizations/a%3Fb"],
  ]);
  expect(sent[0]!.body).toEqual({ isSeller: true, commissionPercent: 3, maxDiscountPercent: null });
  expect(sent[1]!.body).toEqual({ enabled: false });
});
