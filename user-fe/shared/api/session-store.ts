import { LOCAL_KEYS } from "@/shared/config";

// The signed-in session as this tab sees it. Local storage is shared by every tab of the origin,
// so a value read here may have been written by another tab a moment ago.

function read(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function currentToken(): string | null {
  return read(LOCAL_KEYS.token) || null;
}

export function currentStoreId(): string | null {
  const raw = read(LOCAL_KEYS.user);
  if (raw === null) return null;
  try {
    const storeId: unknown = (JSON.parse(raw) as { storeId?: unknown } | null)?.storeId;
    return typeof storeId === "string" && storeId !== "" ? storeId : null;
  } catch {
    return null;
  }
}

export function clearSession(): void {
  try {
    window.localStorage.removeItem(LOCAL_KEYS.token);
    window.localStorage.removeItem(LOCAL_KEYS.user);
  } catch {
    // Storage out of reach holds no session to clear.
  }
}
