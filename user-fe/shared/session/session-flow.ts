// The session's steps without React: start, sign-in and sign-out. The provider holds the state
// they report.

import { apiBaseUrl, LOCAL_KEYS, multiStore, pinnedStoreSlug, resolveStoreSlug, SECURE_KEYS } from "@/shared/config";
import { platform } from "@/shared/platform";
import {
  ApiError,
  clearSessionExpiredFlag,
  forgetRefreshToken,
  keepRefreshToken,
  NetworkError,
  readRefreshToken,
  REQUEST_TIME_LIMIT_MS,
  withDeadline,
  type SessionUser,
} from "@/shared/api";
import { authApi, START_ME_TIME_LIMIT_MS, type LoginRequest } from "./auth-api";
import type { DeviceHooks, OfflineMarker } from "./device-hooks";
import { OfflineLoginError, StoreRequiredError } from "./errors";
import { readLocal, readStoredUser, removeLocal, writeStoredUser } from "./stored-session";

export interface SessionState {
  user: SessionUser | null;
  offlineSession: boolean;
  // Settles false when the computer's secure storage could not keep the session (it then lasts
  // until the window closes, as without "Manter conectado"). The session is open before it
  // settles: a vault that prompts or never answers holds nothing up.
  sessionKept: Promise<boolean>;
}

// At sign-in the device credential is read with a short limit of its own: a keyring that prompts
// or never answers counts as no credential, rather than holding "Entrar" for the vault's bound.
const SIGN_IN_CREDENTIAL_LIMIT_MS = 2000;

function readWithin(key: string, limitMs: number): Promise<string | null> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const limit = new Promise<null>((resolve) => {
    timer = setTimeout(() => resolve(null), limitMs);
  });
  return Promise.race([secureRead(key), limit]).finally(() => clearTimeout(timer));
}

export interface StartOutcome {
  // null: keep the user already in memory, or take the stored one when there is none.
  user: SessionUser | null | "keep-or-stored";
  offlineSession?: boolean;
  retryOnline: boolean;
}

async function secureRead(key: string): Promise<string | null> {
  try {
    return await platform.secureGet(key);
  } catch {
    return null;
  }
}

function readOfflineMarker(): OfflineMarker | null {
  const raw = readLocal(LOCAL_KEYS.offlineSession);
  if (raw === null) return null;
  try {
    const marker = JSON.parse(raw) as Partial<OfflineMarker> | null;
    return typeof marker?.userId === "string" && typeof marker.since === "string" ? { userId: marker.userId, since: marker.since } : null;
  } catch {
    return null;
  }
}

// Without a token only a session opened offline can continue, and only as the device confirms it.
async function restoreOfflineSession(hooks: DeviceHooks): Promise<StartOutcome> {
  const marker = readOfflineMarker();
  const user = marker === null ? null : await hooks.restoreOfflineSession(marker).catch(() => null);
  if (user === null) {
    if (readLocal(LOCAL_KEYS.offlineSession) !== null) removeLocal(LOCAL_KEYS.offlineSession, LOCAL_KEYS.user);
    return { user: null, offlineSession: false, retryOnline: false };
  }
  writeStoredUser(user);
  return { user, offlineSession: true, retryOnline: false };
}

// A registered computer sells from its own copy, so a counter restarted on a dead link must not
// wait out the server's check of the session: it goes on at once with the user it stored, and
// the check that follows (startSession) corrects it. Elsewhere nothing is shown before the check.
export async function provisionalUser(): Promise<SessionUser | null> {
  if (readLocal(LOCAL_KEYS.token) === null) return null;
  const stored = readStoredUser();
  if (stored === null) return null;
  return (await secureRead(SECURE_KEYS.deviceCredential)) ? stored : null;
}

export async function startSession(hooks: DeviceHooks): Promise<StartOutcome> {
  const token = readLocal(LOCAL_KEYS.token);
  if (token === null) return restoreOfflineSession(hooks);
  try {
    const user = await authApi.getMe(START_ME_TIME_LIMIT_MS);
    // Signed out or in again while the check was away: its answer is about a session that ended.
    if (readLocal(LOCAL_KEYS.token) !== token) return { user: "keep-or-stored", retryOnline: false };
    writeStoredUser(user);
    return { user, retryOnline: false };
  } catch (error) {
    if (error instanceof ApiError && error.status === 401) {
      if (readLocal(LOCAL_KEYS.token) !== token) return { user: "keep-or-stored", retryOnline: false };
      removeLocal(LOCAL_KEYS.token, LOCAL_KEYS.user);
      return { user: null, retryOnline: false };
    }
    // The server is out of reach or failing: stay with who was signed in and ask again later.
    return { user: "keep-or-stored", retryOnline: readStoredUser() !== null };
  }
}

export interface LoginArguments {
  email: string;
  password: string;
  keepConnected?: boolean;
  slug?: string | null;
}

export async function signIn(args: LoginArguments, hooks: DeviceHooks): Promise<SessionState> {
  const deviceCredential = (await readWithin(SECURE_KEYS.deviceCredential, SIGN_IN_CREDENTIAL_LIMIT_MS)) || undefined;
  const slug = resolveStoreSlug(pinnedStoreSlug, args.slug) ?? undefined;
  const request = (credential: string | undefined): LoginRequest => ({
    email: args.email,
    password: args.password,
    keepConnected: args.keepConnected ?? false,
    ...(slug === undefined ? {} : { slug }),
    ...(credential === undefined ? {} : { deviceCredential: credential }),
  });

  let sentCredential = deviceCredential;
  let session;
  try {
    try {
      session = await authApi.login(request(sentCredential));
    } catch (error) {
      const refusedDevice = error instanceof ApiError && error.status === 403 && sentCredential !== undefined;
      if (!refusedDevice || (await authApi.deviceCredentialKnown(sentCredential!))) throw error;
      await hooks.forgetDeviceCredential();
      hooks.notifyDeviceChange();
      sentCredential = undefined;
      session = await authApi.login(request(undefined));
    }
  } catch (error) {
    if (error instanceof NetworkError && sentCredential !== undefined) return signInOffline(args, hooks, error);
    throw error;
  }

  if (multiStore && !session.user.storeId) throw new StoreRequiredError();
  // A vault that is locked, absent, prompting or never answering neither undoes nor holds up a
  // sign-in the server accepted: the token is kept beside the session, which opens at once.
  const sessionKept = keepRefreshToken(session.refreshToken);
  removeLocal(LOCAL_KEYS.offlineSession);
  window.localStorage.setItem(LOCAL_KEYS.token, session.token);
  writeStoredUser(session.user);
  clearSessionExpiredFlag();
  if (sentCredential !== undefined) hooks.rememberOperator(args.email, args.password, session.user).catch(() => {});
  return { user: session.user, offlineSession: false, sessionKept };
}

async function signInOffline(args: LoginArguments, hooks: DeviceHooks, networkError: NetworkError): Promise<SessionState> {
  const verdict = await hooks.verifyOperatorOffline(args.email, args.password);
  if (verdict.status === "unavailable") throw networkError;
  if (verdict.status === "refused") throw new OfflineLoginError(verdict.reason);
  removeLocal(LOCAL_KEYS.token);
  writeStoredUser(verdict.user);
  window.localStorage.setItem(LOCAL_KEYS.offlineSession, JSON.stringify({ userId: verdict.user.id, since: new Date().toISOString() }));
  clearSessionExpiredFlag();
  return { user: verdict.user, offlineSession: true, sessionKept: Promise.resolve(true) };
}

// The local session ends at once; telling the server is best effort and never waited for, so
// signing out works without a connection.
export function signOut(): void {
  removeLocal(LOCAL_KEYS.offlineSession, LOCAL_KEYS.token, LOCAL_KEYS.user);
  clearSessionExpiredFlag();
  void revokeRefreshToken();
}

async function revokeRefreshToken(): Promise<void> {
  const refreshToken = await readRefreshToken();
  await forgetRefreshToken();
  if (!refreshToken) return;
  await withDeadline(REQUEST_TIME_LIMIT_MS, null, ({ signal }) =>
    fetch(apiBaseUrl + "/auth/logout", {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ refreshToken }),
      signal,
    }).then((response) => response.body?.cancel()),
  ).catch(() => {});
}
