// The handle tests use to script a running stub. Everything here acts on one stub only.

import type { RouteDefinition } from "./context.js";
import type { LoggedRequest, RequestLog } from "./requestLog.js";
import type { Router } from "./router.js";
import type { FailureOptions, Scripts } from "./scripts.js";
import type { Sessions } from "./sessions.js";
import { resetState, type StubState } from "./state.js";
import type { LoginResponse } from "./records.js";
import { SEED_STORE_ID } from "./seeds.js";
import { issueDeviceCredential } from "./routes/devices.js";
import { createSalesControl, type SalesControl } from "./sales/control.js";

export interface StubControl {
  /** Fresh seed state: tokens, idempotency records, delays, failures, the log and the TTL go back
   *  to their start; the stub answers again. Test routes stay. */
  reset(): void;
  /** Tokens for a seeded user without the password flow. Rejects for an unknown or inactive user. */
  signIn(email: string): Promise<LoginResponse>;
  /** TTL of access tokens issued from now on (0: they are expired at once). */
  setAccessTokenTtlMs(ms: number): void;
  /** Every access token issued so far is expired; later ones are not. */
  expireAllAccessTokens(): void;
  /** Every refresh token issued so far is refused; later ones are not. */
  revokeRefreshTokens(): void;
  /** Requests whose path matches wait ms before being handled; 0 removes the delay. */
  setDelay(pathPrefix: string, ms: number): void;
  /**
   * The next matching request answers this status. body: omitted → {"message": a default text};
   * null → no body; a string → sent as text/plain; anything else → JSON.
   */
  failNext(pathPrefix: string, status: number, body?: unknown, options?: FailureOptions): void;
  /** Requests received whose path matches; without a method, CORS preflights are not counted. */
  requestCount(pathPrefix: string, method?: string): number;
  requests(): LoggedRequest[];
  clearRequests(): void;
  /** From now on connections are dropped without an answer (a transport failure for the client). */
  stopResponding(): void;
  resume(): void;
  /** Adds a route for a test (it replaces an earlier test route of the same method and path).
   *  Answers a function that removes it. */
  addRoute(route: RouteDefinition): () => void;
  removeTestRoutes(): void;
  /** Turns a cashier switch of a store on or off, adding the key when the store lacks it. */
  setPermission(permissionKey: string, enabled: boolean, storeId?: string): void;
  /** A new device credential for a store (default the seeded one), as a computer receives it. */
  issueDeviceCredential(storeId?: string, name?: string): string;
  /** The sales resource: scripted NFC-e outcomes and the fiscal clock. */
  sales: SalesControl;
}

export interface ControlParts {
  state: StubState;
  sessions: Sessions;
  router: Router;
  scripts: Scripts;
  log: RequestLog;
  closeIdleConnections: () => void;
}

export function createControl(parts: ControlParts): StubControl {
  const { state, sessions, router, scripts, log } = parts;
  return {
    sales: createSalesControl(state),
    reset() {
      resetState(state);
      sessions.restoreDefaults();
      scripts.clear();
      log.clear();
    },
    async signIn(email) {
      const wanted = email.trim().toLowerCase();
      const user = state.users.find((candidate) => candidate.email.toLowerCase() === wanted);
      if (!user || !user.active) throw new Error(`backend-stub: no active seeded user with e-mail ${email}`);
      return sessions.issue(user);
    },
    setAccessTokenTtlMs: (ms) => sessions.setAccessTokenTtlMs(ms),
    expireAllAccessTokens: () => sessions.expireAllAccessTokens(),
    revokeRefreshTokens: () => sessions.revokeRefreshTokens(),
    setDelay: (pathPrefix, ms) => scripts.setDelay(pathPrefix, ms),
    failNext: (pathPrefix, status, body, options) => scripts.failNext(pathPrefix, status, body, options),
    requestCount: (pathPrefix, method) => log.count(pathPrefix, method),
    requests: () => log.list(),
    clearRequests: () => log.clear(),
    stopResponding() {
      scripts.stopped = true;
      parts.closeIdleConnections();
    },
    resume() {
      scripts.stopped = false;
    },
    addRoute: (route) => router.addTestRoute(route),
    removeTestRoutes: () => router.removeTestRoutes(),
    setPermission(permissionKey, enabled, storeId = SEED_STORE_ID) {
      const store = state.stores.find((candidate) => candidate.id === storeId);
      if (!store) throw new Error(`backend-stub: no store ${storeId}`);
      const setting = store.permissions.find((candidate) => candidate.permissionKey === permissionKey);
      if (setting) setting.enabled = enabled;
      else store.permissions.push({ id: `perm-${store.permissions.length + 1}`, permissionKey, label: permissionKey, description: "", enabled });
    },
    issueDeviceCredential: (storeId = SEED_STORE_ID, name) => issueDeviceCredential(state, storeId, name),
  };
}
