"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import { billingApi } from "../api";
import type { ShareLink, TitleBoletoPreview } from "../records";
import { groupInstallments } from "../title-boletos";

export interface TitleBoletosState {
  preview: TitleBoletoPreview | null;
  loadFailed: boolean;
  link: ShareLink | null;
  reload(): Promise<void>;
}

// The title's installments and, once some have boletos, the link to their public page. Answers
// for a title the dialog has left are dropped.
export function useTitleBoletos(titleId: string | null): TitleBoletosState {
  const [preview, setPreview] = useState<TitleBoletoPreview | null>(null);
  const [loadFailed, setLoadFailed] = useState(false);
  const [link, setLink] = useState<ShareLink | null>(null);
  const current = useRef(titleId);
  current.current = titleId;

  const reload = useCallback(async () => {
    if (titleId === null) return;
    try {
      const answer = await billingApi.previewTitleBoletos(titleId);
      if (current.current === titleId) setPreview(answer);
    } catch {
      if (current.current === titleId) setLoadFailed(true);
    }
  }, [titleId]);

  useEffect(() => {
    setPreview(null);
    setLoadFailed(false);
    setLink(null);
    void reload();
  }, [reload]);

  const registeredCount = preview ? groupInstallments(preview).registered.length : 0;
  useEffect(() => {
    if (titleId === null || registeredCount === 0) return;
    let live = true;
    billingApi.shareTitleLink(titleId).then(
      (answer) => live && setLink(answer),
      () => live && setLink(null),
    );
    return () => {
      live = false;
    };
  }, [titleId, registeredCount]);

  return { preview, loadFailed, link, reload };
}
