import { apiBaseUrl, LOCAL_KEYS } from "@/shared/config";
import { REQUEST_TIME_LIMIT_MS, withDeadline } from "./deadline";
import { forgetRefreshToken, keepRefreshToken, readRefreshToken } from "./refresh-token";
import { currentToken } from "./session-store";
import type { LoginResponse } from "./types";

const SESSION_REFRESH_LOCK = "erp-session-refresh";

// Refresh tokens rotate: the server refuses one after it has been used. Two refreshes with the
// same token would end the session, so every 401 of this tab waits for one shared refresh, and
// the Web Lock lines up the tabs of the origin.
let inProgress: Promise<boolean> | null = null;

export function refreshSession(sentToken: string | null): Promise<boolean> {
  if (inProgress === null) {
    inProgress = withRefreshLock(() => refresh(sentToken)).finally(() => {
      inProgress = null;
    });
  }
  return inProgress;
}

async function withRefreshLock(task: () => Promise<boolean>): Promise<boolean> {
  const locks = typeof navigator === "undefined" ? undefined : navigator.locks;
  if (!locks) return task();
  let refreshed = false;
  await locks.request(SESSION_REFRESH_LOCK, { mode: "exclusive" }, async () => {
    refreshed = await task();
  });
  return refreshed;
}

async function refresh(sentToken: string | null): Promise<boolean> {
  // Another request of this tab, or another tab, refreshed while this one waited for the lock.
  const token = currentToken();
  if (token !== null && token !== sentToken) return true;

  const refreshToken = await readRefreshToken();
  if (!refreshToken) return false;

  // A refresh that never answers would hold every 401 of the origin behind it.
  const session = await withDeadline(REQUEST_TIME_LIMIT_MS, null, async ({ signal }): Promise<LoginResponse | null> => {
    let response: Response;
    try {
      response = await fetch(apiBaseUrl + "/auth/refresh", {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify({ refreshToken }),
        signal,
      });
    } catch {
      return null;
    }
    if (!response.ok) {
      // A refused refresh token is spent for good; keeping it would only be refused again.
      if (response.status === 401) await forgetRefreshToken();
      return null;
    }
    try {
      return (await response.json()) as LoginResponse;
    } catch {
      return null;
    }
  });
  if (session === null) return false;
  window.localStorage.setItem(LOCAL_KEYS.token, session.token);
  window.localStorage.setItem(LOCAL_KEYS.user, JSON.stringify(session.user));
  // The rotated token replaces the spent one, in the vault or, where it cannot keep it, here; it is
  // held here at once, so nothing waits for a vault that prompts or never answers.
  void keepRefreshToken(session.refreshToken);
  return true;
}
