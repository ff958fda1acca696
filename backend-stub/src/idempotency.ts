// Replays the first answer to a repeated idempotency key, so a retried write (a sale sent again
// after a lost answer) is recorded once. Records are kept per store and per concrete resource (the
// method and the path as sent, ids included), so one key never answers for another instalment.
//
// - same key, same body, first answer known: that answer again, with "Idempotent-Replayed: true";
// - same key while the first request is still being handled: 409;
// - same key with a different body: 422 (the key was reused for another operation);
// - an answer of 500 or above is not recorded, so the client may retry it with the same key.
// A request without a key is handled as usual and nothing is recorded.

import { createHash } from "node:crypto";
import type { Handler, RequestContext } from "./context.js";
import { errorBody, HttpError } from "./errors.js";
import { asBytes, type Reply } from "./reply.js";
import type { RecordedAnswer } from "./records.js";

export const IDEMPOTENCY_HEADER = "idempotency-key";
export const REPLAYED_HEADER = "Idempotent-Replayed";
const MAX_KEY_LENGTH = 255;

export interface IdempotencyOptions {
  /** Where the key comes from; default the Idempotency-Key header. */
  keyFrom?: (ctx: RequestContext) => string | undefined;
  /** Refuse a reused key whose body differs (default true). */
  compareBody?: boolean;
  /**
   * What "the same body" means; default the raw bytes. A multipart form is rebuilt with a new
   * boundary on every retry, so such routes compare the parts instead.
   */
  fingerprint?: (ctx: RequestContext) => string | Promise<string>;
}

function headerKey(ctx: RequestContext): string | undefined {
  const value = ctx.headers[IDEMPOTENCY_HEADER];
  return Array.isArray(value) ? value[0] : value;
}

function cloneAnswer(reply: Reply): RecordedAnswer {
  const bytes = asBytes(reply.body);
  const body = bytes ? Buffer.from(bytes) : structuredClone(reply.body);
  return { status: reply.status, headers: { ...reply.headers }, body };
}

function recordKeyOf(resource: string, storeId: string | null, key: string): string {
  return JSON.stringify([resource, storeId, key]);
}

export type HeldUnderKey = { state: "none" } | { state: "running" } | { state: "answered"; answer: RecordedAnswer };

/** What a resource (method and path as sent, "POST /sales") holds under a key for a store. */
export function heldUnderKey(state: { idempotency: Map<string, { answer: RecordedAnswer | undefined }> }, resource: string, storeId: string | null, key: string): HeldUnderKey {
  const existing = state.idempotency.get(recordKeyOf(resource, storeId, key));
  if (!existing) return { state: "none" };
  return existing.answer ? { state: "answered", answer: existing.answer } : { state: "running" };
}

export function idempotent(handler: Handler, options: IdempotencyOptions = {}): Handler {
  const keyFrom = options.keyFrom ?? headerKey;
  const compareBody = options.compareBody ?? true;
  return async (ctx) => {
    const key = keyFrom(ctx);
    if (key === undefined || key === "") return handler(ctx);
    if (key.length > MAX_KEY_LENGTH) throw new HttpError(400, "Chave de idempotência longa demais.");

    const recordKey = recordKeyOf(`${ctx.method} ${ctx.path}`, ctx.store?.id ?? null, key);
    const fingerprint = createHash("sha256")
      .update(options.fingerprint ? await options.fingerprint(ctx) : ctx.rawBody)
      .digest("hex");
    const records = ctx.state.idempotency;
    const existing = records.get(recordKey);
    if (existing) {
      if (compareBody && existing.bodyFingerprint !== fingerprint) {
        throw new HttpError(422, "Esta chave de idempotência já foi usada com outros dados.");
      }
      if (!existing.answer) throw new HttpError(409, "Uma requisição com esta chave de idempotência ainda está em andamento.");
      const replay = cloneAnswer(existing.answer);
      return { ...replay, headers: { ...replay.headers, [REPLAYED_HEADER]: "true" } };
    }

    const record = { bodyFingerprint: fingerprint, answer: undefined as RecordedAnswer | undefined };
    records.set(recordKey, record);
    try {
      const reply = await handler(ctx);
      if (reply.status >= 500) records.delete(recordKey);
      else record.answer = cloneAnswer(reply);
      return reply;
    } catch (error) {
      // A refusal (4xx) is an answer like any other; a crash is not.
      if (error instanceof HttpError && error.status < 500) {
        record.answer = { status: error.status, headers: {}, body: errorBody(error) };
      } else {
        records.delete(recordKey);
      }
      throw error;
    }
  };
}
