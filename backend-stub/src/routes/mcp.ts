// The AI connector: its address, the authorisations given to AI clients (revoked only by those who
// manage the store) and the consent step of the OAuth authorisation (code with PKCE) that the
// interface's page /mcp/autorizar drives. The store's "mcp" feature gates all of it.

import { randomBytes } from "node:crypto";
import type { Guard, RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { requireRole } from "../guards.js";
import { featureOn } from "../features.js";
import { json, noContent } from "../reply.js";
import type { StubOAuthClient } from "../mcp/records.js";
import { newId } from "../fields.js";

const MCP_MESSAGES = {
  off: "A integração com IA não está habilitada nesta loja.",
  notFound: "Autorização não encontrada.",
  responseType: "response_type deve ser code.",
  client: "Conector desconhecido.",
  redirect: "redirect_uri não cadastrado para este conector.",
  challenge: "Informe code_challenge com o método S256.",
  approve: "Informe approve (true ou false).",
} as const;

const mcpOn: Guard = (ctx) => {
  if (!featureOn(ctx.store, "mcp")) throw new HttpError(403, MCP_MESSAGES.off);
};

const SCOPES = [{ key: "store:read", label: "Consultar vendas, clientes, financeiro e notas fiscais da loja" }];
const TOOLS = [
  { name: "sales_summary", title: "Resumo das vendas" },
  { name: "receivables", title: "Contas a receber e quem está devendo" },
  { name: "invoices", title: "Notas fiscais e motivos de rejeição" },
];

function consentRequest(ctx: RequestContext, source: Record<string, unknown>): { client: StubOAuthClient; redirectUri: string } {
  if (source.response_type !== "code") throw new HttpError(400, MCP_MESSAGES.responseType);
  const client = ctx.state.mcp.clients.find((candidate) => candidate.clientId === source.client_id);
  if (!client) throw new HttpError(400, MCP_MESSAGES.client);
  const redirectUri = source.redirect_uri;
  if (typeof redirectUri !== "string" || !client.redirectUris.includes(redirectUri)) throw new HttpError(400, MCP_MESSAGES.redirect);
  if (typeof source.code_challenge !== "string" || source.code_challenge.length < 43 || source.code_challenge_method !== "S256") throw new HttpError(400, MCP_MESSAGES.challenge);
  return { client, redirectUri };
}

function getConsent(ctx: RequestContext) {
  const { client, redirectUri } = consentRequest(ctx, Object.fromEntries(ctx.query.entries()));
  return json({ client: { name: client.name, redirectHost: new URL(redirectUri).host }, store: { name: ctx.store!.name }, scopes: SCOPES, tools: TOOLS });
}

function postConsent(ctx: RequestContext) {
  const body = (typeof ctx.body === "object" && ctx.body !== null ? ctx.body : {}) as Record<string, unknown>;
  const { client, redirectUri } = consentRequest(ctx, body);
  if (typeof body.approve !== "boolean") throw new HttpError(422, MCP_MESSAGES.approve);
  const target = new URL(redirectUri);
  if (typeof body.state === "string") target.searchParams.set("state", body.state);
  if (!body.approve) {
    target.searchParams.set("error", "access_denied");
    return json({ redirectTo: target.toString() });
  }
  const authorization = { id: newId("mcp-auth"), storeId: ctx.store!.id, clientId: client.clientId, userId: ctx.user!.id, createdAt: new Date().toISOString(), lastUsedAt: null };
  ctx.state.mcp.authorizations.push(authorization);
  const code = randomBytes(18).toString("base64url");
  ctx.state.mcp.codes.set(code, { authorizationId: authorization.id, codeChallenge: body.code_challenge as string });
  target.searchParams.set("code", code);
  return json({ redirectTo: target.toString() });
}

function listAuthorizations(ctx: RequestContext) {
  const rows = ctx.state.mcp.authorizations.filter((authorization) => authorization.storeId === ctx.store?.id);
  return json(
    rows.map((authorization) => {
      const user = ctx.state.users.find((candidate) => candidate.id === authorization.userId);
      return {
        id: authorization.id,
        clientName: ctx.state.mcp.clients.find((client) => client.clientId === authorization.clientId)?.name ?? authorization.clientId,
        userName: user?.name ?? null,
        userEmail: user?.email ?? null,
        createdAt: authorization.createdAt,
        lastUsedAt: authorization.lastUsedAt,
      };
    }),
  );
}

function revoke(ctx: RequestContext) {
  const list = ctx.state.mcp.authorizations;
  const at = list.findIndex((authorization) => authorization.id === ctx.params.id && authorization.storeId === ctx.store?.id);
  if (at < 0) throw new HttpError(404, MCP_MESSAGES.notFound);
  list.splice(at, 1);
  return noContent();
}

export const mcpRoutes: RouteDefinition[] = [
  { method: "GET", path: "/integrations/mcp", guards: [mcpOn], handler: (ctx) => json({ connectorUrl: `http://${ctx.headers.host ?? "127.0.0.1"}/mcp/${ctx.store!.slug}` }) },
  { method: "GET", path: "/integrations/mcp/authorizations", guards: [mcpOn], handler: listAuthorizations },
  { method: "DELETE", path: "/integrations/mcp/authorizations/:id", guards: [mcpOn, requireRole("admin", "manager")], handler: revoke },
  { method: "GET", path: "/oauth/consent", guards: [mcpOn], handler: getConsent },
  { method: "POST", path: "/oauth/consent", guards: [mcpOn], handler: postConsent },
];
