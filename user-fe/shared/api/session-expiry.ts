import { SESSION_KEYS } from "@/shared/config";
import { forgetRefreshToken } from "./refresh-token";
import { clearSession, currentToken } from "./session-store";

// A lost session is ended once, however many requests fail with 401 after it: the first one
// remembers where the user was and tells the session provider; the latch keeps the rest quiet
// until the next sign-in or sign-out clears it.
let expired = false;
let onExpired: (() => void) | null = null;

const NO_RETURN_PREFIXES = ["/login", "/forgot", "/reset"];

// Only a path of this app: "//host/…" would leave it after the next sign-in.
function isReturnPath(path: string): boolean {
  return path.startsWith("/") && !path.startsWith("//") && !NO_RETURN_PREFIXES.some((prefix) => path.startsWith(prefix));
}

function writeSessionStorage(key: string, value: string): void {
  try {
    window.sessionStorage.setItem(key, value);
  } catch {
    // Without session storage the sign-in page just starts fresh.
  }
}

export function expireSession(): void {
  if (expired || currentToken() === null) return;
  expired = true;
  const returnTo = window.location.pathname + window.location.search;
  if (isReturnPath(returnTo)) writeSessionStorage(SESSION_KEYS.returnTo, returnTo);
  writeSessionStorage(SESSION_KEYS.sessionExpired, "1");
  clearSession();
  void forgetRefreshToken();
  onExpired?.();
}

export function onSessionExpired(callback: (() => void) | null): void {
  onExpired = callback;
}

export function clearSessionExpiredFlag(): void {
  expired = false;
  try {
    window.sessionStorage.removeItem(SESSION_KEYS.sessionExpired);
  } catch {
    // Nothing was stored where nothing can be read.
  }
}
