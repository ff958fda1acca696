// The HTTP pipeline: log → (stopped? drop) → CORS/preflight → body → scripted delay → scripted
// failure → route → bearer and storeId → guards → handler → answer. Every answer to an allowed
// origin carries the CORS headers, errors and scripted failures included.

import type { IncomingMessage, ServerResponse } from "node:http";
import type { HttpMethod, RequestContext, RouteDefinition } from "./context.js";
import { corsHeaders, isPreflight, preflightHeaders } from "./cors.js";
import { defaultMessage, errorBody, HttpError } from "./errors.js";
import { encodeBody, json, type Reply } from "./reply.js";
import { flattenHeaders, type LoggedRequest, type RequestLog } from "./requestLog.js";
import { type Router, routeKey } from "./router.js";
import type { FailureReply, Scripts } from "./scripts.js";
import type { Sessions } from "./sessions.js";
import { findStore, type StubState } from "./state.js";
import type { StubStore, StubUser } from "./records.js";
import { IMPORT_FILE_TOO_LARGE_MESSAGE } from "./data-import/sheet.js";
import type { PublicSite } from "./public-site.js";
import { API_BASE } from "./api-base.js";
import { beginStateWrite } from "./state-writes.js";

const MAX_BODY_BYTES = 10 * 1024 * 1024;

const ROUTE_NOT_FOUND_MESSAGE = "Rota não encontrada.";
const STORE_REQUIRED_MESSAGE = "Informe a loja (parâmetro storeId).";
const STORE_MISMATCH_MESSAGE = "Você não tem acesso a esta loja.";
const ORIGIN_REFUSED_MESSAGE = "Origem não permitida.";
const INVALID_JSON_MESSAGE = "Corpo da requisição não é um JSON válido.";

export interface ServerParts {
  state: StubState;
  sessions: Sessions;
  router: Router;
  scripts: Scripts;
  log: RequestLog;
  corsOrigins: readonly string[];
  /** The shop's public site (the demo's), answered outside the API; absent: 404 there. */
  site?: PublicSite;
}

function splitUrl(rawUrl: string | undefined): { underBase: boolean; path: string; url: URL } {
  const url = new URL(rawUrl ?? "/", "http://127.0.0.1");
  const underBase = url.pathname === API_BASE || url.pathname.startsWith(API_BASE + "/");
  const path = underBase ? url.pathname.slice(API_BASE.length) || "/" : url.pathname;
  return { underBase, path, url };
}

function readBody(req: IncomingMessage, tooLargeMessage?: string): Promise<Buffer> {
  return new Promise((resolve, reject) => {
    const chunks: Buffer[] = [];
    let size = 0;
    req.on("data", (chunk: Buffer) => {
      size += chunk.length;
      if (size > MAX_BODY_BYTES) {
        reject(new HttpError(413, tooLargeMessage));
        req.resume();
        return;
      }
      chunks.push(chunk);
    });
    req.on("end", () => resolve(Buffer.concat(chunks)));
    req.on("error", reject);
  });
}

function isJson(contentType: string | undefined): boolean {
  return contentType !== undefined && /^application\/([\w.+-]*\+)?json\b/i.test(contentType.trim());
}

/** What the request log shows of a body: its JSON, else its text. */
function loggedBody(raw: Buffer, contentType: string | undefined): unknown {
  if (raw.length === 0) return undefined;
  const textBody = raw.toString("utf8");
  if (!isJson(contentType)) return textBody;
  try {
    return JSON.parse(textBody) as unknown;
  } catch {
    return textBody;
  }
}

function parseJsonBody(raw: Buffer, contentType: string | undefined): unknown {
  if (raw.length === 0 || !isJson(contentType)) return undefined;
  try {
    return JSON.parse(raw.toString("utf8")) as unknown;
  } catch {
    throw new HttpError(400, INVALID_JSON_MESSAGE);
  }
}

function failureReply(failure: FailureReply): Reply {
  if (failure.body === undefined) return json({ message: defaultMessage(failure.status) }, failure.status);
  if (failure.body === null) return { status: failure.status };
  return { status: failure.status, body: failure.body };
}

function errorReply(error: unknown): Reply {
  if (error instanceof HttpError) return json(errorBody(error), error.status);
  console.error("[backend-stub] handler failed:", error);
  return json({ message: defaultMessage(500) }, 500);
}

function hasHeader(headers: Record<string, string>, name: string): boolean {
  const wanted = name.toLowerCase();
  return Object.keys(headers).some((key) => key.toLowerCase() === wanted);
}

function send(res: ServerResponse, entry: LoggedRequest, reply: Reply, cors: Record<string, string>): void {
  const headers: Record<string, string> = { ...cors, ...reply.headers };
  let bytes: Buffer | undefined;
  if (reply.status !== 204 && reply.status !== 304) {
    const encoded = encodeBody(reply.body);
    bytes = encoded.bytes;
    if (encoded.contentType !== undefined && !hasHeader(headers, "content-type")) headers["Content-Type"] = encoded.contentType;
    headers["Content-Length"] = String(bytes?.length ?? 0);
  } else {
    for (const key of Object.keys(headers)) if (key.toLowerCase() === "content-type") delete headers[key];
  }
  entry.status = reply.status;
  res.writeHead(reply.status, headers);
  res.end(bytes);
}

function drop(req: IncomingMessage): void {
  req.socket.destroy();
}

function authorise(parts: ServerParts, route: RouteDefinition, req: IncomingMessage, query: URLSearchParams): { user: StubUser | null; store: StubStore | null } {
  if (route.public) return { user: null, store: null };
  const user = parts.sessions.authenticate(req.headers.authorization);
  const storeIds = query.getAll("storeId");
  if (storeIds.length === 0 && route.storeScoped !== false) throw new HttpError(400, STORE_REQUIRED_MESSAGE);
  if (storeIds.some((storeId) => storeId !== user.storeId)) throw new HttpError(403, STORE_MISMATCH_MESSAGE);
  return { user, store: findStore(parts.state, user.storeId) ?? null };
}

async function dispatch(parts: ServerParts, req: IncomingMessage, method: string, target: ReturnType<typeof splitUrl>, rawBody: Buffer): Promise<Reply> {
  if (!target.underBase && parts.site && (method === "GET" || method === "HEAD")) return parts.site(target.url.pathname);
  if (!target.underBase) throw new HttpError(404, ROUTE_NOT_FOUND_MESSAGE);
  const match = parts.router.match(method, target.path);
  if (match.kind === "none") throw new HttpError(404, ROUTE_NOT_FOUND_MESSAGE);
  if (match.kind === "wrong-method") {
    return json({ message: defaultMessage(405) }, 405, { Allow: [...match.allowed, "OPTIONS"].join(", ") });
  }
  const { route, params } = match;
  const query = target.url.searchParams;
  const { user, store } = authorise(parts, route, req, query);
  const ctx: RequestContext = {
    method: route.method as HttpMethod,
    path: target.path,
    routeKey: routeKey(route),
    params,
    query,
    headers: req.headers,
    body: parseJsonBody(rawBody, req.headers["content-type"]),
    rawBody,
    user,
    store,
    state: parts.state,
    sessions: parts.sessions,
  };
  for (const guard of route.guards ?? []) guard(ctx);
  if (method === "GET" || method === "HEAD") return route.handler(ctx);
  // Counted before and after: a reader that runs inside this request must not keep what it saw
  // before the request's own writes.
  const endWrite = beginStateWrite(parts.state, route.saysWhatItTouches === true);
  try {
    return await route.handler(ctx);
  } finally {
    endWrite();
  }
}

async function handle(parts: ServerParts, req: IncomingMessage, res: ServerResponse): Promise<void> {
  const method = (req.method ?? "GET").toUpperCase();
  const target = splitUrl(req.url);
  const entry = parts.log.add({
    method,
    path: target.path,
    search: target.url.search.slice(1),
    query: Object.fromEntries(target.url.searchParams),
    headers: flattenHeaders(req.headers),
    body: undefined,
    status: null,
    at: Date.now(),
  });
  if (parts.scripts.stopped) return drop(req);

  const cors = corsHeaders(req.headers, parts.corsOrigins);
  if (isPreflight(method, req.headers)) {
    if (cors["Access-Control-Allow-Origin"] === undefined) return send(res, entry, json({ message: ORIGIN_REFUSED_MESSAGE }, 403), cors);
    return send(res, entry, { status: 204, headers: preflightHeaders(req.headers) }, cors);
  }

  let rawBody: Buffer;
  try {
    // An upload too large for an import says so in its own words, not the generic refusal.
    rawBody = await readBody(req, target.path.startsWith("/imports/") ? IMPORT_FILE_TOO_LARGE_MESSAGE : undefined);
  } catch (error) {
    if (error instanceof HttpError) return send(res, entry, errorReply(error), cors);
    return drop(req);
  }
  entry.body = loggedBody(rawBody, req.headers["content-type"]);

  const delayMs = parts.scripts.delayFor(target.path);
  if (delayMs > 0 && !(await parts.scripts.sleep(delayMs))) return drop(req);
  if (parts.scripts.stopped) return drop(req);

  const failure = parts.scripts.takeFailure(method, target.path);
  if (failure) return send(res, entry, failureReply(failure), cors);

  let reply: Reply;
  try {
    reply = await dispatch(parts, req, method, target, rawBody);
  } catch (error) {
    reply = errorReply(error);
  }
  if (res.destroyed) return;
  send(res, entry, reply, cors);
}

export function createRequestListener(parts: ServerParts): (req: IncomingMessage, res: ServerResponse) => void {
  return (req, res) => {
    handle(parts, req, res).catch((error: unknown) => {
      console.error("[backend-stub] request failed:", error);
      if (!res.headersSent) res.destroy();
    });
  };
}
