"use client";

import { FileX } from "lucide-react";
import { useSearchParams } from "next/navigation";
import { useState } from "react";
import { ApiError, saveBlob } from "@/shared/api";
import { formatDateTime } from "@/shared/format";
import { BrandLink, usePageTitle } from "@/shared/store-context";
import { Button, Spinner, useLatestLoad } from "@/ui";
import { accountantApi } from "../api";
import type { PublicAccountantPackage } from "../records";
import { contentLines, packageFileName } from "../rules";
import { PUBLIC_PACKAGE_TEXTS as T } from "../texts";

type PublicState = { kind: "loading" } | { kind: "unavailable"; text: string } | { kind: "loaded"; record: PublicAccountantPackage };

// An expired or withdrawn link (410) says why in the back-end's words; any other failure is "not valid".
const gone = (error: unknown) => (error instanceof ApiError && error.status === 410 && error.message !== "" ? error.message : null);

function Unavailable({ text }: { text: string }) {
  return (
    <main className="flex min-h-full flex-col items-center justify-center gap-3 p-6 text-center">
      <FileX aria-hidden="true" className="size-12 text-muted" />
      <p className="text-lg font-semibold">{T.unavailable}</p>
      <p className="max-w-md text-muted-fg">{text}</p>
    </main>
  );
}

function PackageView({ token, record }: { token: string; record: PublicAccountantPackage }) {
  const [downloading, setDownloading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const download = async () => {
    setDownloading(true);
    setError(null);
    try {
      const { blob, filename } = await accountantApi.downloadPublicAccountantPackage(token);
      await saveBlob(blob, filename ?? packageFileName(record.month));
    } catch (failure) {
      setError(gone(failure) ?? T.downloadFailed);
    } finally {
      setDownloading(false);
    }
  };
  return (
    <main className="mx-auto w-full max-w-[32rem] space-y-5 px-4 py-6">
      <section className="space-y-4 rounded-lg border border-border bg-surface p-5">
        <div className="text-sm font-semibold uppercase tracking-wide text-muted-fg" style={{ fontVariant: "small-caps" }}>
          {record.storeName}
        </div>
        <h1 className="text-xl font-bold">{T.documentsOf(record.monthLabel)}</h1>
        <ul className="list-disc space-y-1 pl-5 text-sm">
          {contentLines(record.counts, true).map((line) => (
            <li key={line}>{line}</li>
          ))}
        </ul>
        <p className="text-sm text-muted-fg">{T.validUntil(formatDateTime(record.expiresAt))}</p>
        {error && (
          <p role="alert" className="text-sm text-status-rejected">
            {error}
          </p>
        )}
        <Button className="w-full" onClick={() => void download()} disabled={downloading}>
          {downloading ? T.preparing : T.download}
        </Button>
      </section>
      <footer className="text-center text-sm text-muted-fg">
        <BrandLink />
      </footer>
    </main>
  );
}

// The accountant's download page behind the e-mailed link: no sign-in, the token is the key.
export function PublicAccountantPackagePage() {
  const token = useSearchParams().get("t") ?? "";
  const { state: load } = useLatestLoad(
    token,
    (): Promise<PublicState> =>
      accountantApi.getPublicAccountantPackage(token).then(
        (record) => ({ kind: "loaded", record }),
        (error: unknown) => ({ kind: "unavailable", text: gone(error) ?? T.invalid }),
      ),
    { delay: "now", skip: token === "" },
  );
  const state: PublicState = token === "" ? { kind: "unavailable", text: T.noToken } : load.status === "ready" ? load.value : { kind: "loading" };
  usePageTitle(T.documentTitle);

  if (state.kind === "loading") {
    return (
      <main role="status" className="flex min-h-full items-center justify-center p-6">
        <Spinner />
      </main>
    );
  }
  if (state.kind === "unavailable") return <Unavailable text={state.text} />;
  return <PackageView token={token} record={state.record} />;
}
