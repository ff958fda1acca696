"use client";

import { useRouter } from "next/navigation";
import { routes } from "@/shared/routes";
import { LoadingState, PageHeader } from "@/ui";
import { QUOTE_EDITOR_TEXTS as T } from "../editor-texts";
import { useCompanyOrNull } from "../hooks/useCompanyOrNull";
import { quotesApi } from "../api";
import { QuoteEditor } from "./QuoteEditor";

export function NewQuotePage() {
  const router = useRouter();
  const company = useCompanyOrNull();
  return (
    <div>
      <PageHeader title={T.newTitle} subtitle={T.newSubtitle} />
      {company === undefined ? (
        <LoadingState size="inline" />
      ) : (
        <QuoteEditor
          company={company}
          submitLabel={T.createLabel}
          onSubmit={async (input) => {
            const quote = await quotesApi.createQuote(input);
            router.push(routes.quotes.detail(quote.id));
          }}
        />
      )}
    </div>
  );
}
