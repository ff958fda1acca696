// What a route sees of a request, and how a route is declared.

import type { IncomingHttpHeaders } from "node:http";
import type { Reply } from "./reply.js";
import type { Sessions } from "./sessions.js";
import type { StubState } from "./state.js";
import type { StubStore, StubUser } from "./records.js";

export type HttpMethod = "GET" | "POST" | "PUT" | "PATCH" | "DELETE";

export interface RequestContext {
  method: HttpMethod;
  /** The path under the API base, e.g. "/auth/refresh". */
  path: string;
  /** "METHOD /pattern" of the matched route. */
  routeKey: string;
  params: Record<string, string>;
  query: URLSearchParams;
  headers: IncomingHttpHeaders;
  /** Parsed JSON body; undefined when there was none or it was not JSON. */
  body: unknown;
  rawBody: Buffer;
  /** The bearer's user; null on public routes. */
  user: StubUser | null;
  /** The user's store; null on public routes and for users without one. */
  store: StubStore | null;
  state: StubState;
  sessions: Sessions;
}

/** Checks a request before its handler runs; refuses by throwing an HttpError. */
export type Guard = (ctx: RequestContext) => void;

export type Handler = (ctx: RequestContext) => Reply | Promise<Reply>;

export interface RouteDefinition {
  method: HttpMethod;
  /** Under the API base; ":name" segments become ctx.params.name. */
  path: string;
  /** Public routes take neither a bearer token nor storeId. */
  public?: boolean;
  /**
   * Non-public routes require `storeId` in the query, equal to the user's store (default true).
   * false: the bearer is still required and a storeId, when sent, must still match.
   */
  storeScoped?: boolean;
  guards?: Guard[];
  handler: Handler;
}
