"use client";

import { FileQuestion, MessageCircle, Printer } from "lucide-react";
import { useSearchParams } from "next/navigation";
import { useEffect } from "react";
import { cn, formatCnpj, formatCurrency, formatDate, formatPhone, whatsappChatUrl, whatsappNumber } from "@/shared/format";
import { formatQuantity } from "@/features/products";
import { usePrint } from "@/shared/printing/provider";
import { applyPrimaryColor, BrandLink } from "@/shared/store-context";
import { Button, Spinner, useTokenRecord } from "@/ui";
import { quotesApi } from "../api";
import { QuoteDocument } from "@/shared/printing/quote-document/QuoteDocument";
import { documentAddressLine, groupLines, isFilled, lineTotal, shownExtraFields } from "@/shared/printing/quote-document/rules";
import type { PublicQuote, QuoteItem } from "../records";
import { storeChatText } from "../share";
import { publicStatusPill, type PillTone } from "./rules";
import { PUBLIC_QUOTE_TEXTS as T } from "./texts";

const PILL_CLASSES: Record<PillTone, string> = {
  green: "bg-status-authorized-bg text-status-authorized",
  red: "bg-status-rejected-bg text-status-rejected",
  amber: "bg-status-pending-bg text-status-pending",
  primary: "bg-primary-soft text-primary-soft-fg",
};

function NotFound() {
  return (
    <main className="flex min-h-full flex-col items-center justify-center gap-3 p-6 text-center">
      <FileQuestion aria-hidden="true" className="size-12 text-muted" />
      <h1 className="text-xl font-semibold">{T.notFoundTitle}</h1>
      <p className="max-w-md text-muted-fg">{T.notFoundBody}</p>
    </main>
  );
}

function LinesSection({ title, lines, subtotal }: { title: string; lines: QuoteItem[]; subtotal: number }) {
  return (
    <section aria-label={title} className="mt-6">
      <h2 className="rounded-sm bg-surface-2 px-3 py-1.5 text-xs font-semibold uppercase tracking-wide text-muted-fg">{title}</h2>
      <ul className="divide-y divide-border">
        {lines.map((line) => (
          <li key={line.id} className="flex justify-between gap-4 px-3 py-2">
            <div className="min-w-0">
              <div className="[overflow-wrap:anywhere]">{line.productName}</div>
              {isFilled(line.details) && <div className="text-sm text-muted [overflow-wrap:anywhere]">{line.details}</div>}
              <div className="text-sm text-muted">{`${formatQuantity(line.quantity)} × ${formatCurrency(line.unitPrice)}`}</div>
            </div>
            <div className="whitespace-nowrap font-medium">{formatCurrency(lineTotal(line))}</div>
          </li>
        ))}
      </ul>
      <div className="flex justify-between border-t border-border px-3 py-2 text-sm">
        <span>{T.subtotal}</span>
        <span className="font-semibold">{formatCurrency(subtotal)}</span>
      </div>
    </section>
  );
}

function Condition({ label, text }: { label: string; text: string }) {
  return (
    <div>
      <div className="text-xs font-semibold uppercase tracking-wide text-muted">{label}</div>
      {/* A long unbroken text (a link, a code) wraps instead of widening the page. */}
      <p className="whitespace-pre-line [overflow-wrap:anywhere]">{text}</p>
    </div>
  );
}

function QuoteView({ answer }: { answer: PublicQuote }) {
  const { quote, company, customer } = answer;
  const print = usePrint();
  const groups = groupLines(quote.items);
  const extras = shownExtraFields(quote.extraFields);
  const pill = publicStatusPill(quote);
  const storeNumber = whatsappNumber(company.whatsapp);
  const footerAddress = documentAddressLine(company.address, { withComplement: false });
  const tradeName = isFilled(company.tradeName) ? company.tradeName : "";

  useEffect(() => {
    if (isFilled(company.primaryColor)) applyPrimaryColor(company.primaryColor);
  }, [company.primaryColor]);

  return (
    <main className="mx-auto w-full max-w-[42rem] px-4 py-6">
      <header className="mb-4 flex items-center gap-3">
        {isFilled(company.logoUrl) ? (
          <>
            <img src={company.logoUrl} alt="" className="h-12 w-auto object-contain" />
            <div className="min-w-0">
              <div className="truncate font-semibold" title={tradeName}>{tradeName}</div>
              {isFilled(company.phone) && <div className="text-sm text-muted-fg">{formatPhone(company.phone)}</div>}
            </div>
          </>
        ) : (
          <div className="min-w-0">
            <div className="truncate text-lg font-bold" title={tradeName}>{tradeName.toLocaleUpperCase("pt-BR")}</div>
            {isFilled(company.phone) && <div className="text-sm text-muted-fg">{formatPhone(company.phone)}</div>}
          </div>
        )}
      </header>

      <article className="rounded-lg border border-border bg-surface p-5">
        <div className="text-sm text-muted">{T.quote}</div>
        <div className="flex flex-wrap items-center gap-3">
          <h1 className="text-3xl font-bold">{`Nº ${quote.number}`}</h1>
          <span data-testid="quote-pill" className={cn("rounded-full px-3 py-1 text-sm font-medium", PILL_CLASSES[pill.tone])}>
            {pill.label}
          </span>
        </div>
        <div className="mt-1 text-sm text-muted-fg">{T.issuedOn(formatDate(quote.createdAt))}</div>
        <div className="mt-4 rounded-md bg-primary-soft px-4 py-3">
          <div className="text-sm text-primary-soft-fg">{T.total}</div>
          <div className="text-3xl font-bold">{formatCurrency(quote.total)}</div>
        </div>

        {(customer || extras.length > 0) && (
          <section className="mt-6">
            {customer && (
              <div>
                <div className="text-xs font-semibold uppercase tracking-wide text-muted">{T.customer}</div>
                <div className="[overflow-wrap:anywhere]">{customer.name}</div>
              </div>
            )}
            {extras.length > 0 && (
              <dl className="mt-3 grid grid-cols-2 gap-3 sm:grid-cols-3">
                {extras.map((field) => (
                  <div key={field.key}>
                    <dt className="text-xs text-muted">{field.label}</dt>
                    <dd>{field.value}</dd>
                  </div>
                ))}
              </dl>
            )}
          </section>
        )}

        {groups.services.length > 0 && <LinesSection title={T.services} lines={groups.services} subtotal={groups.servicesSubtotal} />}
        {groups.parts.length > 0 && <LinesSection title={T.parts} lines={groups.parts} subtotal={groups.partsSubtotal} />}

        <dl className="mt-6 space-y-1 border-t border-border pt-3">
          {quote.discount > 0 && (
            <>
              <div className="flex justify-between">
                <dt>{T.subtotal}</dt>
                <dd>{formatCurrency(quote.subtotal)}</dd>
              </div>
              <div className="flex justify-between">
                <dt>{T.discount}</dt>
                <dd>{"\u2212 " + formatCurrency(quote.discount)}</dd>
              </div>
            </>
          )}
          <div className="flex justify-between text-lg font-bold">
            <dt>{T.total}</dt>
            <dd>{formatCurrency(quote.total)}</dd>
          </div>
        </dl>

        <div className="mt-6 space-y-3">
          {isFilled(quote.deliveryTime) && <Condition label={T.deliveryTime} text={quote.deliveryTime} />}
          {isFilled(quote.paymentTerms) && <Condition label={T.paymentTerms} text={quote.paymentTerms} />}
          {isFilled(quote.notes) && <Condition label={T.notes} text={quote.notes} />}
        </div>

        <div className="mt-6 flex flex-wrap gap-3">
          {storeNumber !== "" && (
            <Button asChild>
              <a href={whatsappChatUrl(company.whatsapp, storeChatText(quote.number))} target="_blank" rel="noopener noreferrer">
                <MessageCircle aria-hidden="true" />
                {T.talkToStore}
              </a>
            </Button>
          )}
          <Button variant="outline" onClick={() => print(<QuoteDocument quote={quote} company={company} customer={customer} />)}>
            <Printer aria-hidden="true" />
            {T.print}
          </Button>
        </div>
      </article>

      <footer className="mt-6 space-y-1 text-center text-sm text-muted-fg">
        {isFilled(company.name) && <div>{company.name}</div>}
        {isFilled(company.cnpj) && <div>{"CNPJ " + formatCnpj(company.cnpj)}</div>}
        {footerAddress && <div>{footerAddress}</div>}
        {isFilled(company.email) && <div>{company.email}</div>}
        <div>
          <BrandLink />
        </div>
      </footer>
    </main>
  );
}

// The customer's page of a quote, reached by its link without signing in.
export function PublicQuotePage() {
  const token = useSearchParams().get("t") ?? "";
  const state = useTokenRecord(token, quotesApi.getPublicQuote);
  if (state.kind === "loading")
    return (
      <div role="status" className="flex min-h-full items-center justify-center">
        <Spinner />
      </div>
    );
  if (state.kind === "missing") return <NotFound />;
  return <QuoteView answer={state.record} />;
}
