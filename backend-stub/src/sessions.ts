// Access and refresh tokens. Tokens are opaque random texts looked up in the state, so expiring
// or revoking them is a change of the state, not of the clock.
//
// Rotation: a refresh token is good for exactly one exchange. The first request that presents it
// gets a new pair; every later one (including requests racing the first) gets 401. There is no grace
// window: the interface runs a single shared refresh, so a second exchange of the same token means
// a fault in the client, and the stub should make that fault visible. The pair handed out by the
// winning exchange stays valid.

import { randomBytes } from "node:crypto";
import { HttpError } from "./errors.js";
import { NOT_AUTHENTICATED_MESSAGE, SESSION_EXPIRED_MESSAGE } from "./session-messages.js";
import { toSessionUser, type StubState } from "./state.js";
import type { LoginResponse, StubUser } from "./records.js";

export const DEFAULT_ACCESS_TOKEN_TTL_MS = 15 * 60 * 1000;
const REFRESH_TOKEN_TTL_MS = 30 * 24 * 60 * 60 * 1000;


function newToken(prefix: string): string {
  return `${prefix}_${randomBytes(24).toString("base64url")}`;
}

export class Sessions {
  private accessTokenTtlMs: number;

  constructor(
    private readonly state: StubState,
    private readonly initialAccessTokenTtlMs: number,
  ) {
    this.accessTokenTtlMs = initialAccessTokenTtlMs;
  }

  /** Applies to access tokens issued from now on. */
  setAccessTokenTtlMs(ms: number): void {
    if (!Number.isFinite(ms) || ms < 0) throw new RangeError("accessTokenTtlMs must be a finite number >= 0");
    this.accessTokenTtlMs = ms;
  }

  restoreDefaults(): void {
    this.accessTokenTtlMs = this.initialAccessTokenTtlMs;
  }

  issue(user: StubUser): LoginResponse {
    const now = Date.now();
    const token = newToken("at");
    const refreshToken = newToken("rt");
    this.state.accessTokens.set(token, { userId: user.id, expiresAt: now + this.accessTokenTtlMs });
    this.state.refreshTokens.set(refreshToken, { userId: user.id, expiresAt: now + REFRESH_TOKEN_TTL_MS, status: "active" });
    return { token, refreshToken, user: toSessionUser(this.state, user) };
  }

  /** The user behind an Authorization header value; 401 when there is none or it is no longer good. */
  authenticate(authorization: string | undefined): StubUser {
    const match = /^Bearer\s+(\S+)\s*$/i.exec(authorization ?? "");
    if (!match) throw new HttpError(401, NOT_AUTHENTICATED_MESSAGE);
    const grant = this.state.accessTokens.get(match[1]!);
    if (!grant || grant.expiresAt <= Date.now()) throw new HttpError(401, SESSION_EXPIRED_MESSAGE);
    return this.activeUser(grant.userId);
  }

  rotate(refreshToken: string): LoginResponse {
    const grant = this.state.refreshTokens.get(refreshToken);
    if (!grant || grant.status !== "active" || grant.expiresAt <= Date.now()) {
      throw new HttpError(401, SESSION_EXPIRED_MESSAGE);
    }
    grant.status = "rotated";
    return this.issue(this.activeUser(grant.userId));
  }

  expireAllAccessTokens(): void {
    const now = Date.now();
    for (const grant of this.state.accessTokens.values()) grant.expiresAt = Math.min(grant.expiresAt, now);
  }

  revokeRefreshTokens(): void {
    for (const grant of this.state.refreshTokens.values()) {
      if (grant.status === "active") grant.status = "revoked";
    }
  }

  private activeUser(userId: string): StubUser {
    const user = this.state.users.find((candidate) => candidate.id === userId);
    if (!user || !user.active) throw new HttpError(401, SESSION_EXPIRED_MESSAGE);
    return user;
  }
}
