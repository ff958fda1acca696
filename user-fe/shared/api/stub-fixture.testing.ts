// The API client against the real stand-in back-end over loopback HTTP. The client's modules are
// loaded after the stand-in has started, so that the build-time base URL is the stand-in's.

import { vi } from "vitest";
import {
  HttpError,
  json,
  noContent,
  SHELL_ORIGIN,
  startStub,
  type RunningStub,
} from "../../../backend-stub/test/interface-entry";
import { corsFetch } from "./cors-fetch.testing";

type ApiModule = typeof import("./index");
type ConnectivityModule = typeof import("@/shared/connectivity");

export interface ApiFixture {
  stub: RunningStub;
  defaultOrigin: string;
  api: ApiModule;
  connectivity: ConnectivityModule;
  // Makes later requests come from a page of this origin.
  useOrigin(origin: string): void;
  signIn(email?: string): Promise<{ token: string; refreshToken: string }>;
  // Requests of the page (no CORS preflights) to a path, in order.
  requestsTo(path: string): ReturnType<RunningStub["control"]["requests"]>;
  close(): Promise<void>;
}

const nodeFetch = globalThis.fetch;

// Routes the tests call; the product's own routes come with their features.
function addTestRoutes(stub: RunningStub): void {
  const { addRoute } = stub.control;
  addRoute({
    method: "GET",
    path: "/test/echo",
    handler: (ctx) => json({ storeId: ctx.query.get("storeId"), user: ctx.user?.email ?? null }),
  });
  addRoute({ method: "POST", path: "/test/upload", handler: () => json({ received: true }) });
  addRoute({ method: "GET", path: "/test/items/:id", handler: (ctx) => json({ id: ctx.params.id }) });
  addRoute({ method: "DELETE", path: "/test/items/:id", handler: () => noContent() });
  addRoute({ method: "GET", path: "/test/public", public: true, handler: () => json({ ok: true }) });
  addRoute({
    method: "GET",
    path: "/test/public-expired",
    public: true,
    handler: () => {
      throw new HttpError(401, "Link expirado.");
    },
  });
  addRoute({
    method: "GET",
    path: "/test/file",
    handler: (ctx) => {
      const disposition = ctx.query.get("disposition");
      // A text body: the stand-in's byte bodies are told apart with instanceof, which fails
      // across the realms of a jsdom test (its Uint8Array is not Node's).
      return {
        status: 200,
        headers: {
          "Content-Type": "text/csv; charset=utf-8",
          ...(disposition === null ? {} : { "Content-Disposition": disposition }),
        },
        body: "a;b\r\n1;2\r\n",
      };
    },
  });
}

export async function startApiFixture(origin: string = SHELL_ORIGIN): Promise<ApiFixture> {
  const stub = await startStub();
  addTestRoutes(stub);
  vi.stubEnv("NEXT_PUBLIC_API_BASE_URL", stub.url);
  vi.stubGlobal("fetch", corsFetch(origin, nodeFetch));
  vi.resetModules();
  const api = await import("./index");
  const connectivity = await import("@/shared/connectivity");

  return {
    stub,
    defaultOrigin: origin,
    api,
    connectivity,
    useOrigin(next) {
      vi.stubGlobal("fetch", corsFetch(next, nodeFetch));
    },
    async signIn(email = "admin@loja.test") {
      const session = await stub.control.signIn(email);
      localStorage.setItem("erp_token", session.token);
      localStorage.setItem("erp_user", JSON.stringify(session.user));
      // In a browser the platform's secure storage is local storage under "erp_".
      localStorage.setItem("erp_refresh_token", session.refreshToken);
      return session;
    },
    requestsTo(path) {
      return stub.control.requests().filter((request) => request.path === path && request.method !== "OPTIONS");
    },
    async close() {
      vi.unstubAllGlobals();
      vi.unstubAllEnvs();
      await stub.close();
    },
  };
}

// Each test starts signed out, online, on the home page, with a fresh stand-in.
export function resetBetweenTests(fixture: ApiFixture): void {
  fixture.stub.control.reset();
  fixture.useOrigin(fixture.defaultOrigin);
  localStorage.clear();
  sessionStorage.clear();
  fixture.api.clearSessionExpiredFlag();
  fixture.api.onSessionExpired(null);
  fixture.connectivity.markOnline();
  history.replaceState(null, "", "/");
}
