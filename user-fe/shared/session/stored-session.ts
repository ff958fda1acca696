import { LOCAL_KEYS } from "@/shared/config";
import type { SessionUser } from "@/shared/api";

// Local storage may refuse (a locked profile); a refused read counts as nothing stored.
export function readLocal(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function removeLocal(...keys: string[]): void {
  for (const key of keys) {
    try {
      window.localStorage.removeItem(key);
    } catch {
      // Nothing can be left behind where nothing can be read.
    }
  }
}

export function readStoredUser(): SessionUser | null {
  const raw = readLocal(LOCAL_KEYS.user);
  if (raw === null) return null;
  try {
    const user = JSON.parse(raw) as unknown;
    return typeof user === "object" && user !== null ? (user as SessionUser) : null;
  } catch {
    return null;
  }
}

export function writeStoredUser(user: SessionUser): void {
  window.localStorage.setItem(LOCAL_KEYS.user, JSON.stringify(user));
}
