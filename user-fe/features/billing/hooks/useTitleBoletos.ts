"use client";

import { useLatestLoad } from "@/ui";
import { billingApi } from "../api";
import type { ShareLink, TitleBoletoPreview } from "../records";
import { groupInstallments } from "../title-boletos";

export interface TitleBoletosState {
  preview: TitleBoletoPreview | null;
  loadFailed: boolean;
  link: ShareLink | null;
  reload(): Promise<void>;
}

interface TitlePreview {
  titleId: string | null;
  preview: TitleBoletoPreview | null;
  failed: boolean;
}

// The title's installments and, once some have boletos, the link to their public page. Answers
// for a title the dialog has left are dropped; a reload keeps what is shown until it answers, and
// one that fails keeps it beside the failure.
export function useTitleBoletos(titleId: string | null): TitleBoletosState {
  const previewLoad = useLatestLoad<TitlePreview>(
    titleId ?? "",
    async (): Promise<TitlePreview> => {
      try {
        return { titleId, preview: await billingApi.previewTitleBoletos(titleId ?? ""), failed: false };
      } catch {
        return { titleId, preview, failed: true };
      }
    },
    { delay: "now", keepShown: true, skip: titleId === null },
  );
  // keepShown holds a value across titles too: only the shown title's own is taken.
  const shown: TitlePreview | null = previewLoad.state.status === "ready" && previewLoad.state.value.titleId === titleId ? previewLoad.state.value : null;
  const preview: TitleBoletoPreview | null = shown?.preview ?? null;

  const registeredCount = preview ? groupInstallments(preview).registered.length : 0;
  const linkLoad = useLatestLoad(
    titleId + ":" + registeredCount,
    async () => ({ titleId, link: await billingApi.shareTitleLink(titleId ?? "").catch(() => null) }),
    { delay: "now", keepShown: true, skip: titleId === null || registeredCount === 0 },
  );
  const link = linkLoad.state.status === "ready" && linkLoad.state.value.titleId === titleId ? linkLoad.state.value.link : null;

  return { preview, loadFailed: shown?.failed ?? false, link, reload: previewLoad.reload };
}
