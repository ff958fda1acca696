// What a route sees of a request, and how a route is declared.

import type { HttpMethod, RequestOf } from "./request.js";
import type { Reply } from "./reply.js";
import type { Sessions } from "./sessions.js";
import type { StubState } from "./state.js";

export type { HttpMethod } from "./request.js";

export interface RequestContext extends RequestOf<StubState> {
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
  /**
   * The handler notes every product, unit and customer it changes (`noteTouched`), so the pull
   * looks again at those alone; without it a write sends the pull over whole collections.
   */
  saysWhatItTouches?: boolean;
  handler: Handler;
}
