"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import { readDraft, removeDraft, writeDraft, isEmptyDraft } from "./draft-store";

export const DRAFT_SAVE_DELAY_MS = 800;

export interface DraftAutosaveOptions<T> {
  enabled?: boolean;
  prefix?: string;
  // What counts as "nothing to keep"; the default treats blanks and empty lists as empty.
  isEmpty?: (data: T) => boolean;
}

export interface DraftAutosave<T> {
  recovered: T | null;
  loaded: boolean;
  clear: () => void;
  discard: () => void;
  // Writes the data at once, without the autosave's delay.
  saveNow: () => void;
}

export function useDraftAutosave<T>(
  name: string,
  data: T,
  { enabled = true, prefix = "quote-draft:", isEmpty = isEmptyDraft }: DraftAutosaveOptions<T> = {},
): DraftAutosave<T> {
  const key = prefix + name;
  const [recovered, setRecovered] = useState<T | null>(null);
  const [loaded, setLoaded] = useState(false);
  const [armed, setArmed] = useState(false);
  // What the page held when the draft was read: a page that reopens starts empty, and writing
  // that start over a draft still on offer would lose the draft at the next reload.
  const dataAtLoad = useRef<string | null>(null);
  const latestData = useRef(data);
  latestData.current = data;
  const latestIsEmpty = useRef(isEmpty);
  latestIsEmpty.current = isEmpty;
  const offerPending = useRef(false);
  // Set once the page's data has differed from what it loaded with.
  const touched = useRef(false);
  // Raised by clear: a save scheduled before it must not bring the draft back, even
  // when its timer fires before the page has rendered the emptied data.
  const generation = useRef(0);

  useEffect(() => {
    setLoaded(false);
    if (!enabled) return;
    const timer = setTimeout(() => {
      const draft = readDraft<T>(key, Date.now());
      if (draft.kind === "expired") removeDraft(key);
      offerPending.current = draft.kind === "fresh";
      setRecovered(draft.kind === "fresh" ? draft.data : null);
      dataAtLoad.current = JSON.stringify(latestData.current ?? null);
      touched.current = false;
      setLoaded(true);
    }, 0);
    return () => clearTimeout(timer);
  }, [key, enabled]);

  useEffect(() => {
    if (!enabled || !loaded) return;
    const scheduledIn = generation.current;
    const timer = setTimeout(() => {
      if (scheduledIn !== generation.current) return;
      // Only typing makes a draft: a page that was opened and left as it loaded (a new quote with
      // its default validity, a quote opened for editing) stores nothing and warns of nothing.
      if (!touched.current && JSON.stringify(data ?? null) === dataAtLoad.current) return;
      touched.current = true;
      if (latestIsEmpty.current(data)) {
        // Emptied again: nothing to keep. A draft still on offer stays for the next visit.
        if (offerPending.current) return;
        removeDraft(key);
        setArmed(false);
        return;
      }
      if (writeDraft(key, data, Date.now())) setArmed(true);
    }, DRAFT_SAVE_DELAY_MS);
    return () => clearTimeout(timer);
  }, [key, enabled, loaded, data]);

  useEffect(() => {
    if (!armed) return;
    const warn = (event: BeforeUnloadEvent) => {
      event.preventDefault();
      // Older engines ask only when a return value is set.
      event.returnValue = "";
    };
    window.addEventListener("beforeunload", warn);
    return () => window.removeEventListener("beforeunload", warn);
  }, [armed]);

  const discard = useCallback(() => {
    offerPending.current = false;
    setRecovered(null);
    removeDraft(key);
  }, [key]);

  const clear = useCallback(() => {
    generation.current += 1;
    setArmed(false);
    discard();
  }, [discard]);

  const saveNow = useCallback(() => {
    if (!enabled || latestIsEmpty.current(latestData.current)) return;
    if (writeDraft(key, latestData.current, Date.now())) setArmed(true);
  }, [key, enabled]);

  return { recovered, loaded, clear, discard, saveNow };
}
