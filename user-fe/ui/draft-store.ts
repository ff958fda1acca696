interface DraftEnvelope<T> {
  savedAt: number;
  data: T;
}

export const DRAFT_MAX_AGE_MS = 7 * 24 * 60 * 60 * 1000;

export type DraftRead<T> = { kind: "none" } | { kind: "fresh"; data: T } | { kind: "expired" };

// Storage can be missing, full or forbidden (private windows): a draft is a convenience, so every
// failure reads as "no draft" and every failed write is let go.
export function readDraft<T>(key: string, now: number): DraftRead<T> {
  try {
    const text = localStorage.getItem(key);
    if (text === null) return { kind: "none" };
    const envelope = JSON.parse(text) as Partial<DraftEnvelope<T>> | null;
    if (!envelope || typeof envelope.savedAt !== "number" || !("data" in envelope)) return { kind: "none" };
    if (now - envelope.savedAt >= DRAFT_MAX_AGE_MS) return { kind: "expired" };
    return { kind: "fresh", data: envelope.data as T };
  } catch {
    return { kind: "none" };
  }
}

export function writeDraft<T>(key: string, data: T, now: number): boolean {
  try {
    localStorage.setItem(key, JSON.stringify({ savedAt: now, data } satisfies DraftEnvelope<T>));
    return true;
  } catch {
    return false;
  }
}

export function removeDraft(key: string): void {
  try {
    localStorage.removeItem(key);
  } catch {
    // Nothing to do: an unreachable store holds nothing we could remove.
  }
}

// A value with nothing typed in it: blanks, empty lists, and objects made only of those.
export function isEmptyDraft(value: unknown): boolean {
  if (value === null || value === undefined) return true;
  if (typeof value === "string") return value.trim() === "";
  if (Array.isArray(value)) return value.length === 0;
  if (typeof value === "object") return Object.values(value as object).every(isEmptyDraft);
  return false;
}
