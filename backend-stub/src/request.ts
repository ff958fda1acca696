// What a rule sees of a request. A rule names the slice of the state it reads as `State`, so the
// domains never depend on the stand-in's whole state; a route's full context fits every slice.

import type { IncomingHttpHeaders } from "node:http";
import type { StubStore, StubUser } from "./records.js";

export type HttpMethod = "GET" | "POST" | "PUT" | "PATCH" | "DELETE";

export interface RequestOf<State> {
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
  state: State;
}

/** Checks a request before its handler runs; refuses by throwing an HttpError. Reads no state. */
export type RequestCheck = (ctx: RequestOf<unknown>) => void;
