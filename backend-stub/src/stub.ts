// startStub: one stand-in server on 127.0.0.1 with its own state, for a test file or the demo.

import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import { createControl, type StubControl } from "./control.js";
import { DEFAULT_CORS_ORIGINS } from "./cors.js";
import { RequestLog } from "./requestLog.js";
import { Router } from "./router.js";
import { productRoutes } from "./routes/index.js";
import { Scripts } from "./scripts.js";
import { API_BASE } from "./api-base.js";
import { createRequestListener } from "./server.js";
import { DEFAULT_ACCESS_TOKEN_TTL_MS, Sessions } from "./sessions.js";
import { createState, type StubState } from "./state.js";
import { publicSite } from "./public-site.js";

export const LOOPBACK_HOST = "127.0.0.1";

export interface StartStubOptions {
  /** 0 or absent: a free port chosen by the system. */
  port?: number;
  /** Only loopback; any other value is refused. */
  host?: "127.0.0.1";
  /** Default 15 minutes. */
  accessTokenTtlMs?: number;
  /** Origin patterns allowed by CORS; replaces the default list (see cors.ts). */
  corsOrigins?: readonly string[];
  /** A folder with the interface's static export, served as the shop's public site outside the API. */
  siteDir?: string;
}

export interface RunningStub {
  /** "http://127.0.0.1:PORT/api/v1" */
  url: string;
  port: number;
  state: StubState;
  control: StubControl;
  close(): Promise<void>;
}

function checkOptions(options: StartStubOptions): void {
  const host: string | undefined = options.host;
  if (host !== undefined && host !== LOOPBACK_HOST) {
    throw new Error(`backend-stub listens on ${LOOPBACK_HOST} only, not on ${host}`);
  }
  const port = options.port ?? 0;
  if (!Number.isInteger(port) || port < 0 || port > 65535) throw new RangeError(`backend-stub: invalid port ${String(options.port)}`);
}

export async function startStub(options: StartStubOptions = {}): Promise<RunningStub> {
  checkOptions(options);
  const state = createState();
  const sessions = new Sessions(state, options.accessTokenTtlMs ?? DEFAULT_ACCESS_TOKEN_TTL_MS);
  const router = new Router(productRoutes());
  const scripts = new Scripts();
  const log = new RequestLog();
  const server = createServer(
    createRequestListener({
      state,
      sessions,
      router,
      scripts,
      log,
      corsOrigins: options.corsOrigins ?? DEFAULT_CORS_ORIGINS,
      site: options.siteDir === undefined ? undefined : publicSite(options.siteDir),
    }),
  );
  // The server never closes an idle kept-alive connection itself; the client does, when it chooses.
  // With a server-side idle limit (Node's default is 5 s) a client may write its next request on
  // the connection just as the server's idle timer fires: on a starved machine the timer runs
  // before the request is read, the server closes the socket with the request unread, and the
  // client sees a reset (fetch: "fetch failed", ECONNRESET) that it does not retry for a POST. The
  // answers then announce no idle limit, and each client keeps its own (Node's fetch closes an idle
  // connection after 4 s). stopResponding and close still close every connection.
  server.keepAliveTimeout = 0;

  await new Promise<void>((resolve, reject) => {
    server.once("error", reject);
    server.listen(options.port ?? 0, LOOPBACK_HOST, () => {
      server.off("error", reject);
      resolve();
    });
  });
  const { port } = server.address() as AddressInfo;

  let closing: Promise<void> | undefined;
  const close = () => {
    closing ??= new Promise<void>((resolve) => {
      scripts.cancelSleeps();
      server.close(() => resolve());
      server.closeAllConnections();
    });
    return closing;
  };

  return {
    url: `http://${LOOPBACK_HOST}:${port}${API_BASE}`,
    port,
    state,
    control: createControl({ state, sessions, router, scripts, log, closeIdleConnections: () => server.closeIdleConnections() }),
    close,
  };
}
