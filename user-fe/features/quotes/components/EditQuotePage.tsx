"use client";

import { useRouter, useSearchParams } from "next/navigation";
import { useCallback, useEffect, useState } from "react";
import { routes } from "@/shared/routes";
import { LoadErrorAlert, LoadingState, PageHeader } from "@/ui";
import { quotesApi } from "../api";
import { QUOTE_EDITOR_TEXTS as T } from "../editor-texts";
import { useCompanyOrNull } from "../hooks/useCompanyOrNull";
import { QuoteStatus, type Quote } from "../records";
import { QuoteEditor } from "./QuoteEditor";

type QuoteLoad = { kind: "loading" } | { kind: "failed" } | { kind: "loaded"; quote: Quote };

export function EditQuotePage() {
  const router = useRouter();
  const id = useSearchParams().get("id") ?? "";
  const company = useCompanyOrNull();
  const [load, setLoad] = useState<QuoteLoad>({ kind: "loading" });

  const read = useCallback(() => {
    let current = true;
    setLoad({ kind: "loading" });
    (id === "" ? Promise.reject(new Error("no id")) : quotesApi.getQuote(id)).then(
      (quote) => current && setLoad({ kind: "loaded", quote }),
      () => current && setLoad({ kind: "failed" }),
    );
    return () => {
      current = false;
    };
  }, [id]);
  useEffect(read, [read]);

  if (load.kind === "failed") return <LoadErrorAlert message={T.loadFailed} onRetry={read} />;
  if (load.kind === "loading" || company === undefined) return <LoadingState size="inline" label={T.quoteNoun} />;

  const { quote } = load;
  if (quote.status !== QuoteStatus.DRAFT) {
    return (
      <div>
        <PageHeader title={T.viewTitle(quote.number)} />
        <p className="text-sm">
          {T.onlyDraftPrefix}
          <strong>{quote.status}</strong>
          {T.onlyDraftSuffix}
        </p>
      </div>
    );
  }
  return (
    <div>
      <PageHeader title={T.editTitle(quote.number)} subtitle={T.editSubtitle} />
      <QuoteEditor
        company={company}
        initial={quote}
        submitLabel={T.saveChanges}
        onSubmit={async (input) => {
          await quotesApi.updateQuote(quote.id, input);
          router.push(routes.quotes.detail(quote.id));
        }}
      />
    </div>
  );
}
