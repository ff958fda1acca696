"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import { ApiError, apiErrorMessage } from "@/shared/api";
import { nfeDocumentsApi, type NfeDraft, type NfeDraftChange, type NfeDraftChangeBody } from "../api";
import { NFE_DRAFT_TEXTS as T } from "../texts";

export interface NfeDraftState {
  draft: NfeDraft | null;
  changes: NfeDraftChange[];
  loadFailed: boolean;
  saving: boolean;
  saveError: string | null;
  // The last save met a newer version: the page offers to reload instead of merging.
  conflict: boolean;
  // Grows on every failed save, so every input goes back to the stored value.
  resetCount: number;
  reload: () => void;
  save: (change: NfeDraftChangeBody) => void;
  refresh: () => void;
}

// One draft with its history, and the one path every change takes: the change goes with the
// version last read, one at a time; the answer becomes the draft and the history is read again.
export function useNfeDraft(id: string): NfeDraftState {
  const [draft, setDraft] = useState<NfeDraft | null>(null);
  const [changes, setChanges] = useState<NfeDraftChange[]>([]);
  const [loadFailed, setLoadFailed] = useState(false);
  const [saving, setSaving] = useState(false);
  const [saveError, setSaveError] = useState<string | null>(null);
  const [conflict, setConflict] = useState(false);
  const [resetCount, setResetCount] = useState(0);
  const latest = useRef<NfeDraft | null>(null);
  const busy = useRef(false);
  const loadSeq = useRef(0);

  // Not useLatestLoad: saves replace the draft between loads and carry its version through a ref; the history reloads on its own.
  const load = useCallback(() => {
    const seq = ++loadSeq.current;
    setLoadFailed(false);
    Promise.all([nfeDocumentsApi.getNfeDraft(id), nfeDocumentsApi.listNfeDraftChanges(id)]).then(
      ([loaded, history]) => {
        if (seq !== loadSeq.current) return;
        latest.current = loaded;
        setDraft(loaded);
        setChanges(history);
        setSaveError(null);
        setConflict(false);
      },
      () => {
        if (seq === loadSeq.current) setLoadFailed(true);
      },
    );
  }, [id]);

  useEffect(() => {
    load();
    return () => {
      loadSeq.current += 1;
    };
  }, [load]);

  const reloadHistory = useCallback(() => {
    const seq = loadSeq.current;
    nfeDocumentsApi.listNfeDraftChanges(id).then(
      (history) => {
        if (seq === loadSeq.current) setChanges(history);
      },
      () => {},
    );
  }, [id]);

  const run = useCallback(
    async (call: (version: number) => Promise<NfeDraft>) => {
      const current = latest.current;
      // A second action while one runs (Enter, then the field's blur) is ignored: it would carry
      // the same version and meet a false conflict.
      if (busy.current || !current) return;
      busy.current = true;
      setSaving(true);
      setSaveError(null);
      setConflict(false);
      try {
        const answer = await call(current.version);
        latest.current = answer;
        setDraft(answer);
        reloadHistory();
      } catch (error) {
        setSaveError(apiErrorMessage(error, T.saveFailed));
        setConflict(error instanceof ApiError && error.status === 409);
        setResetCount((count) => count + 1);
      } finally {
        busy.current = false;
        setSaving(false);
      }
    },
    [reloadHistory],
  );

  const save = useCallback((change: NfeDraftChangeBody) => void run((version) => nfeDocumentsApi.updateNfeDraft(id, change, version)), [id, run]);
  const refresh = useCallback(() => void run((version) => nfeDocumentsApi.refreshNfeDraft(id, version)), [id, run]);

  return { draft, changes, loadFailed, saving, saveError, conflict, resetCount, reload: load, save, refresh };
}
