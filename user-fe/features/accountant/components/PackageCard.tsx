"use client";

import { Copy, Download, Send } from "lucide-react";
import { useState } from "react";
import { MonthNavigator } from "@/features/finance";
import { saveBlob } from "@/shared/api";
import { formatMonthLabel } from "@/shared/format";
import { useToast } from "@/shared/store-context";
import { Button, Card, CardContent, CardHeader, CardTitle, LoadErrorAlert, LoadingState } from "@/ui";
import { accountantApi } from "../api";
import { usePackagePreview } from "../hooks/usePackagePreview";
import type { AccountantSettings } from "../records";
import { contentLines, packageFileName, pendingLine, PENDING_SHOWN } from "../rules";
import { ACCOUNTANT_TEXTS as T } from "../texts";
import { SendPackageDialog } from "./SendPackageDialog";

export interface PackageCardProps {
  month: string;
  onMonthChange: (month: string) => void;
  accountant: AccountantSettings | null;
  onSent: () => void;
}

export function PackageCard({ month, onMonthChange, accountant, onSent }: PackageCardProps) {
  const { state, reload } = usePackagePreview(month);
  const toast = useToast();
  const [downloading, setDownloading] = useState(false);
  const [downloadFailed, setDownloadFailed] = useState(false);
  const [sending, setSending] = useState(false);
  const [sentUrl, setSentUrl] = useState<string | null>(null);
  const monthName = formatMonthLabel(month);

  const downloadPackage = async () => {
    setDownloading(true);
    setDownloadFailed(false);
    try {
      const { blob, filename } = await accountantApi.downloadAccountantPackage(month);
      await saveBlob(blob, filename ?? packageFileName(month));
    } catch {
      setDownloadFailed(true);
    } finally {
      setDownloading(false);
    }
  };
  const copyLink = (url: string) =>
    Promise.resolve()
      .then(() => navigator.clipboard.writeText(url))
      .then(() => toast(T.copied), () => undefined);

  return (
    <Card>
      <CardHeader className="flex flex-row flex-wrap items-center justify-between gap-2">
        <CardTitle>{T.packageTitle}</CardTitle>
        <MonthNavigator month={month} onChange={onMonthChange} />
      </CardHeader>
      <CardContent className="flex flex-col gap-4">
        {state.status === "loading" && <LoadingState size="inline" />}
        {state.status === "error" && <LoadErrorAlert label={T.previewLabel} onRetry={reload} />}
        {state.status === "ready" && (
          <>
            <ul className="list-disc space-y-1 pl-5 text-sm">
              {contentLines(state.value.counts).map((line) => (
                <li key={line}>{line}</li>
              ))}
            </ul>
            {state.value.closingExclusion && <p className="text-sm text-muted">{T.closingExcluded[state.value.closingExclusion]}</p>}
            {state.value.pendingDocuments.length > 0 && (
              <div className="rounded-[var(--radius)] border border-status-pending/30 bg-status-pending-bg p-3 text-sm">
                <p className="font-medium">{T.pendingCount(state.value.pendingDocuments.length)}</p>
                <p className="text-muted">{T.pendingNote}</p>
                <ul className="mt-2 space-y-1">
                  {state.value.pendingDocuments.slice(0, PENDING_SHOWN).map((pending, index) => (
                    <li key={index}>{pendingLine(pending)}</li>
                  ))}
                </ul>
              </div>
            )}
          </>
        )}
        <div className="flex flex-wrap gap-2">
          <Button variant="secondary" onClick={() => void downloadPackage()} disabled={downloading}>
            <Download aria-hidden />
            {downloading ? T.generating : T.download}
          </Button>
          <Button onClick={() => setSending(true)} disabled={accountant === null}>
            <Send aria-hidden />
            {T.send}
          </Button>
        </div>
        {downloadFailed && (
          <p role="alert" className="text-sm text-status-rejected">
            {T.downloadFailed}
          </p>
        )}
        {accountant === null && <p className="text-sm text-muted">{T.sendHint}</p>}
        {sentUrl && (
          <div className="flex flex-wrap items-center gap-2 text-sm">
            <span>{T.sentLink}</span>
            <code className="break-all rounded bg-surface-2 px-2 py-1">{sentUrl}</code>
            <Button variant="secondary" size="sm" onClick={() => void copyLink(sentUrl)}>
              <Copy aria-hidden />
              {T.copy}
            </Button>
          </div>
        )}
      </CardContent>
      {sending && accountant && (
        <SendPackageDialog
          accountant={accountant}
          month={month}
          monthName={monthName}
          onClose={() => setSending(false)}
          onSent={(url) => {
            setSentUrl(url);
            setSending(false);
            toast(T.sent(accountant.email));
            onSent();
          }}
        />
      )}
    </Card>
  );
}
