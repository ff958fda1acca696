// Shared fixture: one stub per test file, reset before each test, and small request helpers.

import { request as httpRequest } from "node:http";
import { after, before, beforeEach } from "node:test";
import { json, startStub, type LoginResponse, type RunningStub } from "../src/index.js";
import { purchasePayables } from "../src/finance/purchase-titles.js";

export interface StubFixture {
  readonly stub: RunningStub;
  /** fetch against the stub's base URL; the path begins with "/". */
  call(path: string, init?: RequestInit): Promise<Response>;
  /** Signs a seeded user in and answers its tokens. */
  signIn(email: string): Promise<LoginResponse>;
  /** fetch with the user's bearer and storeId added. */
  callAs(session: LoginResponse, path: string, init?: RequestInit): Promise<Response>;
}

export const ADMIN = "admin@loja.test";
export const MANAGER = "gerente@loja.test";
export const CASHIER = "caixa@loja.test";

/** A protected route answering who called it, for the auth and scoping tests. */
export const WHOAMI_ROUTE = "/test/whoami";

export function useStub(): StubFixture {
  let running: RunningStub | undefined;
  const stub = () => {
    if (!running) throw new Error("stub not started");
    return running;
  };
  before(async () => {
    running = await startStub();
  });
  after(async () => {
    await running?.close();
  });
  beforeEach(() => {
    stub().control.reset();
    stub().control.removeTestRoutes();
    stub().control.addRoute({
      method: "GET",
      path: WHOAMI_ROUTE,
      handler: (ctx) => json({ userId: ctx.user?.id, storeId: ctx.store?.id }),
    });
  });

  const call = async (path: string, init?: RequestInit) => {
    try {
      return await fetch(stub().url + path, init);
    } catch (error) {
      // The same error, so that tests still tell a transport failure from an abort, but naming its cause.
      if (error instanceof TypeError && error.cause !== undefined) error.message = `${init?.method ?? "GET"} ${path}: ${describeFetchFailure(error)}`;
      throw error;
    }
  };
  return {
    get stub() {
      return stub();
    },
    call,
    signIn: (email) => stub().control.signIn(email),
    callAs(session, path, init = {}) {
      const separator = path.includes("?") ? "&" : "?";
      const headers = new Headers(init.headers);
      headers.set("Authorization", `Bearer ${session.token}`);
      return call(`${path}${separator}storeId=${encodeURIComponent(session.user.storeId ?? "")}`, { ...init, headers });
    },
  };
}

/** fetch only says "fetch failed"; the socket error under it (its code and message) is what names the cause. */
export function describeFetchFailure(error: unknown): string {
  const parts: string[] = [];
  for (let current: unknown = error; current instanceof Error; current = current.cause) {
    const code = (current as { code?: unknown }).code;
    parts.push(typeof code === "string" ? `${code}: ${current.message}` : current.message);
  }
  return parts.join(" ← ") || String(error);
}

export interface RawAnswer {
  status: number;
  headers: Record<string, string | string[] | undefined>;
  body: Buffer;
}

/** A plain node:http request, for what fetch hides (an exact empty body, any Origin header). */
export function rawRequest(url: string, options: { method?: string; headers?: Record<string, string>; body?: string } = {}): Promise<RawAnswer> {
  return new Promise((resolve, reject) => {
    const req = httpRequest(url, { method: options.method ?? "GET", headers: options.headers, agent: false }, (res) => {
      const chunks: Buffer[] = [];
      res.on("data", (chunk: Buffer) => chunks.push(chunk));
      res.on("end", () => resolve({ status: res.statusCode ?? 0, headers: res.headers, body: Buffer.concat(chunks) }));
      res.on("error", reject);
    });
    req.on("error", reject);
    req.end(options.body);
  });
}

/** Every payable that a purchase or an NF-e entry booked in finance, one per installment. */
export function allPurchasePayables(state: RunningStub["state"]) {
  const purchases = new Set(state.finance.titles.map((title) => title.purchaseId).filter((id) => id !== undefined));
  return [...purchases].flatMap((purchaseId) => purchasePayables(state, purchaseId));
}
