"use client";

import { Check, Copy, FileQuestion } from "lucide-react";
import { useSearchParams } from "next/navigation";
import { QRCodeSVG } from "qrcode.react";
import { useState } from "react";
import { formatCurrency, formatDateOnly } from "@/shared/format";
import { BrandLink, usePageTitle } from "@/shared/store-context";
import { Badge, Button, useTokenRecord } from "@/ui";
import { billingApi } from "../api";
import type { PublicBoletoItem, PublicBoletoLink } from "../records";
import { PUBLIC_BOLETO_TEXTS as T } from "../texts";
import { kindLabel, publicBadge, publicBoletoSums } from "./rules";

function NotFound() {
  return (
    <main className="flex min-h-full flex-col items-center justify-center gap-3 p-6 text-center">
      <FileQuestion aria-hidden="true" className="size-12 text-muted" />
      <p className="text-lg font-semibold">{T.notFound}</p>
      <p className="max-w-md text-muted-fg">{T.notFoundHelp}</p>
    </main>
  );
}

function CopyButton({ label, copied, copiedText, onCopy }: { label: string; copied: boolean; copiedText: string; onCopy: () => void }) {
  return (
    <Button size="sm" variant="outline" aria-label={label} onClick={onCopy}>
      {copied ? <Check aria-hidden="true" /> : <Copy aria-hidden="true" />}
      {copied ? copiedText : T.copy}
    </Button>
  );
}

function ItemCard({ item, several, copied, onCopy }: { item: PublicBoletoItem; several: boolean; copied: boolean; onCopy: (text: string) => void }) {
  const date = formatDateOnly(item.dueDate);
  const badge = publicBadge(item.status);
  return (
    <li className="space-y-3 rounded-lg border border-border bg-surface p-4">
      <div className="flex flex-wrap items-center justify-between gap-2">
        <div>
          <div className="text-sm text-muted-fg">{several ? T.itemHeading(item.number, date) : T.itemDue(date)}</div>
          <div className="text-lg font-semibold">{formatCurrency(item.amount)}</div>
        </div>
        {badge && <Badge variant={badge.tone}>{badge.label}</Badge>}
      </div>
      {item.pixCopiaECola && (
        <div className="space-y-2">
          <div className="inline-block rounded-md bg-white p-2">
            <QRCodeSVG value={item.pixCopiaECola} size={176} role="img" aria-label={T.pixQr(item.number)} />
          </div>
          <div className="text-xs font-semibold uppercase tracking-wide text-muted">{T.pixLabel}</div>
          <p className="break-all font-mono text-xs">{item.pixCopiaECola}</p>
          <CopyButton label={T.copyPix(item.number)} copied={copied} copiedText={T.copiedPix} onCopy={() => onCopy(item.pixCopiaECola!)} />
        </div>
      )}
      {item.linhaDigitavel && (
        <div className="space-y-2">
          <div className="text-xs font-semibold uppercase tracking-wide text-muted">{T.lineLabel}</div>
          <p className="break-all font-mono text-sm">{item.linhaDigitavel}</p>
          <CopyButton label={T.copyLine(item.number)} copied={copied} copiedText={T.copiedLine} onCopy={() => onCopy(item.linhaDigitavel!)} />
        </div>
      )}
    </li>
  );
}

function BoletoView({ token, record }: { token: string; record: PublicBoletoLink }) {
  const [copiedNumber, setCopiedNumber] = useState<number | null>(null);
  const sums = publicBoletoSums(record.items);
  const showsOpen = record.hasPdf || record.kind === "pix";

  async function copy(number: number, text: string) {
    try {
      await navigator.clipboard.writeText(text);
      setCopiedNumber(number);
    } catch {
      // A failed copy changes nothing.
    }
  }

  return (
    <main className="mx-auto w-full max-w-[32rem] space-y-5 px-4 py-6">
      <header className="flex items-center gap-3">
        {record.store.logoUrl && <img src={record.store.logoUrl} alt="" className="h-12 w-auto object-contain" />}
        <div className="min-w-0">
          <h1 className="text-xl font-bold wrap-anywhere">{record.store.name}</h1>
          <div className="text-sm text-muted-fg wrap-anywhere">{kindLabel(record.kind) + (record.customerName ? T.ofCustomer(record.customerName) : "")}</div>
        </div>
      </header>

      <section className="space-y-3 rounded-lg border border-border bg-surface p-5">
        <div className="wrap-anywhere">{record.description}</div>
        {showsOpen ? (
          <div>
            <div className="text-sm text-muted-fg">{sums.fullyOpen ? T.value : T.open}</div>
            <div data-testid="boleto-amount" className="text-3xl font-bold">
              {formatCurrency(sums.open)}
            </div>
            {!sums.fullyOpen && <div className="text-sm text-muted-fg">{T.totalOf[record.kind] + formatCurrency(sums.total)}</div>}
          </div>
        ) : (
          <div data-testid="boleto-amount" className="text-3xl font-bold">
            {formatCurrency(sums.total)}
          </div>
        )}
        {record.kind === "pix" ? (
          <p className="text-sm text-muted-fg">{T.pixHelp}</p>
        ) : record.hasPdf ? (
          <Button asChild className="w-full">
            <a href={billingApi.publicBoletoPdfUrl(token)} target="_blank" rel="noopener noreferrer">
              {record.kind === "carne" ? T.pdfCarne : T.pdfBoleto}
            </a>
          </Button>
        ) : (
          <p className="text-sm text-muted-fg">{T.nothingOpen}</p>
        )}
      </section>

      <section aria-label={T.list} className="space-y-3">
        <h2 className="font-semibold">{T.list}</h2>
        <ul className="space-y-3">
          {record.items.map((item) => (
            <ItemCard
              key={item.number}
              item={item}
              several={record.items.length > 1}
              copied={copiedNumber === item.number}
              onCopy={(text) => void copy(item.number, text)}
            />
          ))}
        </ul>
      </section>

      <footer className="text-center text-sm text-muted-fg">
        <BrandLink />
      </footer>
    </main>
  );
}

// The customer's page of a boleto, a booklet or a Pix charge, reached by its link without signing in.
export function PublicBoletoPage() {
  const token = useSearchParams().get("t") ?? "";
  const state = useTokenRecord(token, billingApi.getPublicBoletoLink);
  usePageTitle(T.pageTitle);
  if (state.kind === "loading")
    return (
      <div role="status" className="flex min-h-full items-center justify-center text-muted-fg">
        {T.loading}
      </div>
    );
  if (state.kind === "missing") return <NotFound />;
  return <BoletoView token={token} record={state.record} />;
}
