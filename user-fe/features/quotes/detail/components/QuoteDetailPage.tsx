"use client";

import { ArrowLeft } from "lucide-react";
import Link from "next/link";
import { useRouter, useSearchParams } from "next/navigation";
import { whatsappChatUrl } from "@/shared/format";
import { platform } from "@/shared/platform";
import { usePrint } from "@/shared/printing/provider";
import { routes } from "@/shared/routes";
import { FEATURES, PERMISSIONS, useCanEmitNfce, useFeatures, usePermissions, useToast } from "@/shared/store-context";
import { ConfirmDialog, LoadErrorAlert, LoadingState, PageHeader } from "@/ui";
import { QuoteDocument } from "@/shared/printing/quote-document/QuoteDocument";
import { publicQuoteUrl, quoteWhatsappText } from "../../share";
import { useQuoteActions } from "../hooks/useQuoteActions";
import { useQuoteDetail } from "../hooks/useQuoteDetail";
import { QUOTE_ACTIONS, QUOTE_DETAIL_TEXTS as T } from "../texts";
import { ConversionForm } from "./ConversionForm";
import { QuoteHeaderActions } from "./QuoteHeaderActions";
import { QuoteItemsCard } from "./QuoteItemsCard";
import { QuoteProgressBar } from "./QuoteProgressBar";
import { QuoteSummaryCard } from "./QuoteSummaryCard";

function BackLink() {
  return (
    <Link href={routes.quotes.list} className="inline-flex items-center gap-1 text-sm text-muted-fg hover:text-foreground">
      <ArrowLeft aria-hidden="true" className="size-4" />
      {T.back}
    </Link>
  );
}

export function QuoteDetailPage() {
  const router = useRouter();
  const id = useSearchParams().get("id");
  const serviceOrdersOn = useFeatures().hasFeature(FEATURES.SERVICE_ORDERS);
  const canEmitNfce = useCanEmitNfce();
  const print = usePrint();
  const toast = useToast();
  const { load, quote, setQuote, reread, company, serviceOrderId } = useQuoteDetail(id, serviceOrdersOn);
  const showsCost = usePermissions().hasPermission(PERMISSIONS.VIEW_COST);
  const actions = useQuoteActions(quote, setQuote, reread, canEmitNfce, showsCost);

  if (load.kind === "loading") return <LoadingState label={T.loadLabel} />;
  if (load.kind === "failed" || !quote) {
    return (
      <div className="space-y-4">
        <BackLink />
        <PageHeader title={T.fallbackTitle} />
        <LoadErrorAlert label={T.loadLabel} retryLabel={T.backToList} onRetry={() => router.push(routes.quotes.list)} />
      </div>
    );
  }

  const link = publicQuoteUrl(quote);
  const openWhatsapp = () => {
    if (link.url === null) return actions.setError(link.problem);
    const text = quoteWhatsappText(quote, company?.tradeName, link.url);
    void platform.openExternal(whatsappChatUrl(quote.customer?.phone, text)).catch(() => undefined);
  };
  const copyLink = () => {
    if (link.url === null) return actions.setError(link.problem);
    const url = link.url;
    Promise.resolve()
      .then(() => navigator.clipboard.writeText(url))
      .then(
        () => toast(T.linkCopied),
        () => actions.setError(T.copyFailed),
      );
  };
  const pending = actions.pending;
  const pendingTexts = pending ? QUOTE_ACTIONS[pending] : null;

  return (
    <div className="space-y-4">
      <BackLink />
      <PageHeader
        title={T.title(quote.number)}
        actions={
          <QuoteHeaderActions
            quote={quote}
            busy={actions.busy}
            onPrint={() => print(<QuoteDocument quote={quote} company={company} customer={quote.customer} />, { paper: "a4" })}
            onWhatsapp={openWhatsapp}
            onCopyLink={copyLink}
            onDuplicate={() => actions.ask("duplicate")}
          />
        }
      />
      <QuoteProgressBar quote={quote} />
      <div className="grid gap-4 lg:grid-cols-3">
        <div className="lg:col-span-2">
          <QuoteItemsCard items={quote.items} />
        </div>
        <QuoteSummaryCard quote={quote} company={company} serviceOrdersOn={serviceOrdersOn} serviceOrderId={serviceOrderId} actions={actions} />
      </div>
      <ConfirmDialog
        open={pendingTexts !== null}
        title={pendingTexts?.title ?? ""}
        message={pending === "convert" ? <ConversionForm conversion={actions.conversion} canEmitNfce={canEmitNfce} showsCost={showsCost} /> : (pendingTexts?.message ?? "")}
        confirmLabel={pendingTexts?.confirmLabel ?? ""}
        variant={pendingTexts?.destructive ? "destructive" : "default"}
        confirmDisabled={pending === "convert" && actions.conversion.preview === null}
        onConfirm={actions.confirm}
        onClose={actions.dismiss}
      />
    </div>
  );
}
