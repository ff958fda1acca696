// The store's connection to Bling: which application connects (the store's own, or the maker's
// shared one), the address of Bling's authorisation page, the application's credentials (written,
// never answered back) and the disconnection. Admins and managers of a store with complementary
// billing or the Bling NF.

import { randomBytes } from "node:crypto";
import type { Guard, RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { requireRole } from "../guards.js";
import { featureOn } from "../features.js";
import { json, noContent } from "../reply.js";
import { connectionOf } from "../erp/lookups.js";
import type { BlingConnection } from "../erp/records.js";
import { bodyOf } from "../fields.js";

const BLING_OFF_MESSAGE = "A integração com o Bling não está habilitada nesta loja.";
const MAX_CREDENTIAL_LENGTH = 200;
const SHARED_CLIENT_ID = "tresko-compartilhado";

const blingOn: Guard = (ctx) => {
  if (!featureOn(ctx.store, "complementary_billing") && !featureOn(ctx.store, "bling_invoice")) throw new HttpError(403, BLING_OFF_MESSAGE);
};
const managers = [requireRole("admin", "manager"), blingOn];

function connectionFor(ctx: RequestContext): BlingConnection {
  const existing = connectionOf(ctx);
  if (existing) return existing;
  const created: BlingConnection = { storeId: ctx.store!.id, clientId: null, clientSecret: null, connected: false, connectedAt: null, connectedBy: null, connectionApp: null };
  ctx.state.erp.connections.push(created);
  return created;
}

function appOf(ctx: RequestContext, connection: BlingConnection | undefined) {
  const hasClientId = Boolean(connection?.clientId);
  const hasClientSecret = Boolean(connection?.clientSecret);
  if (hasClientId && hasClientSecret) return "store" as const;
  if (hasClientId || hasClientSecret) return "incomplete" as const;
  return ctx.state.erp.sharedAppAvailable ? ("tresko" as const) : ("none" as const);
}

function blingStatus(ctx: RequestContext) {
  const connection = connectionOf(ctx);
  const app = appOf(ctx, connection);
  const connected = connection?.connected ?? false;
  return {
    app,
    hasClientId: Boolean(connection?.clientId),
    hasClientSecret: Boolean(connection?.clientSecret),
    configured: app === "store" || app === "tresko",
    connected,
    connectedAt: connected ? connection!.connectedAt : null,
    connectedBy: connected ? connection!.connectedBy : null,
    connectionApp: connected ? connection!.connectionApp : null,
  };
}

function startConnection(ctx: RequestContext) {
  const connection = connectionOf(ctx);
  const app = appOf(ctx, connection);
  if (app === "incomplete") throw new HttpError(409, "Falta o client_id ou o client_secret: a conexão fica bloqueada até completar.");
  if (app === "none") throw new HttpError(409, "Cadastre o aplicativo do Bling da empresa para conectar.");
  const clientId = app === "store" ? connection!.clientId! : SHARED_CLIENT_ID;
  const query = new URLSearchParams({ response_type: "code", client_id: clientId, state: randomBytes(12).toString("hex") });
  return json({ url: `${ctx.state.erp.authorizeUrl}?${query.toString()}` });
}

function credential(value: unknown, field: string): string | undefined {
  if (value === undefined) return undefined;
  if (typeof value !== "string" || value.trim().length > MAX_CREDENTIAL_LENGTH) throw new HttpError(422, `${field} inválido.`);
  return value.trim();
}

// Both empty removes the application; a typed one replaces its half. Either way the connection made
// with the old application stops counting.
function saveApp(ctx: RequestContext) {
  const body = bodyOf(ctx);
  const clientId = credential(body.clientId, "client_id");
  const clientSecret = credential(body.clientSecret, "client_secret");
  if (clientId === undefined && clientSecret === undefined) throw new HttpError(422, "Informe o client_id e o client_secret do aplicativo.");
  const removing = clientId === "" && clientSecret === "";
  if (!removing && (clientId === "" || clientSecret === "")) throw new HttpError(422, "Para remover o aplicativo, envie o client_id e o client_secret vazios.");
  const connection = connectionFor(ctx);
  if (removing) {
    connection.clientId = null;
    connection.clientSecret = null;
  } else {
    if (clientId !== undefined) connection.clientId = clientId;
    if (clientSecret !== undefined) connection.clientSecret = clientSecret;
  }
  Object.assign(connection, { connected: false, connectedAt: null, connectedBy: null, connectionApp: null });
  return json(blingStatus(ctx));
}

function disconnect(ctx: RequestContext) {
  const connection = connectionOf(ctx);
  if (connection) Object.assign(connection, { connected: false, connectedAt: null, connectedBy: null, connectionApp: null });
  return noContent();
}

export const blingRoutes: RouteDefinition[] = [
  { method: "GET", path: "/bling/status", guards: managers, handler: (ctx) => json(blingStatus(ctx)) },
  { method: "GET", path: "/bling/connect", guards: managers, handler: startConnection },
  { method: "PUT", path: "/bling/app", guards: managers, handler: saveApp },
  { method: "DELETE", path: "/bling/connection", guards: managers, handler: disconnect },
];
