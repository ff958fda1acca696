"use client";

import { CheckCircle2 } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { formatCurrency, formatDateTime } from "@/shared/format";
import { formatNfceKey, formatNfceNumber, formatNfceSeries } from "@/shared/sales";
import { PrintDocumentView, type PrintDocument } from "@/shared/printing";
import { Button, StatusBadge } from "@/ui";
import { downloadNfceXml } from "@/features/sales/api";
import type { CartItem } from "../cart";
import type { DirectPrintState } from "../hooks/useSalePrinting";
import type { FinishedSale } from "../hooks/useSaleRecording";
import { useEnterKey } from "../hooks/useCounterKeys";
import { isFiscal } from "../sale-outcome";
import { isContingency } from "../rules";
import { COMPLETE_TEXTS } from "../texts";

export interface SaleCompleteViewProps {
  finished: FinishedSale;
  document: PrintDocument;
  printState: DirectPrintState;
  direct: boolean;
  onPrint: () => void;
  onPrintWarranty: (item: CartItem) => void;
  onNewSale: () => void;
  onBackToDashboard: () => void;
}

export function printButtonLabel(state: DirectPrintState, direct: boolean, fiscal: boolean, contingency: boolean): string {
  if (state.kind === "printing") return COMPLETE_TEXTS.printing;
  if (direct && state.kind !== "idle") return COMPLETE_TEXTS.reprint;
  if (!fiscal) return COMPLETE_TEXTS.printReceipt;
  return contingency ? COMPLETE_TEXTS.printTwoCopies : COMPLETE_TEXTS.printDanfe;
}

function Row({ label, children }: { label: string; children: React.ReactNode }) {
  return (
    <div className="flex justify-between gap-4 text-sm">
      <dt className="text-muted">{label}</dt>
      <dd className="text-right">{children}</dd>
    </div>
  );
}

export function SaleCompleteView({ finished, document, printState, direct, onPrint, onPrintWarranty, onNewSale, onBackToDashboard }: SaleCompleteViewProps) {
  const { result } = finished;
  const fiscal = isFiscal(finished);
  const contingency = isContingency(result);
  const [downloading, setDownloading] = useState(false);
  const [downloadError, setDownloadError] = useState<string | null>(null);
  const warrantyLines = finished.cart.items.filter((item) => item.product.warrantyAvailable);
  // "+ Nova venda · Enter" holds the focus, so Enter starts the next sale rather than pressing
  // whatever the counter behind had focused; Enter with the focus nowhere does the same.
  useEnterKey(onNewSale);
  const newSaleButton = useRef<HTMLButtonElement>(null);
  // After the payment dialog has handed its focus back, not before.
  useEffect(() => newSaleButton.current?.focus(), []);

  async function download() {
    setDownloading(true);
    setDownloadError(null);
    try {
      await downloadNfceXml(result.sale.id, result.nfceKey);
    } catch (error) {
      setDownloadError(error instanceof Error && error.message ? error.message : COMPLETE_TEXTS.downloadFailed);
    } finally {
      setDownloading(false);
    }
  }

  return (
    <div role="region" aria-label={COMPLETE_TEXTS.done} className="fixed inset-0 z-40 overflow-y-auto bg-background p-6">
      <div className="mx-auto grid max-w-5xl gap-8 md:grid-cols-[auto_1fr]">
        <div className="md:w-[340px]">
          <PrintDocumentView document={document} />
        </div>
        <div className="space-y-5">
          <div className="flex items-center gap-2">
            <CheckCircle2 aria-hidden="true" className="size-7 text-status-authorized" />
            <h2 className="text-2xl font-semibold">{COMPLETE_TEXTS.done}</h2>
          </div>
          {finished.queued && <p className="text-sm">{COMPLETE_TEXTS.queued + COMPLETE_TEXTS.queuedTail}</p>}
          {finished.recordedEarlier && <p className="text-sm">{finished.recordedHere ? COMPLETE_TEXTS.queuedEarlier : COMPLETE_TEXTS.recordedEarlier}</p>}
          {fiscal && contingency && <p className="text-sm text-status-pending">{COMPLETE_TEXTS.contingency + COMPLETE_TEXTS.contingencyTail}</p>}
          <dl className="space-y-2 rounded-[var(--radius)] border border-border p-4">
            <Row label={COMPLETE_TEXTS.saleTotal}>
              <strong className="text-lg">{formatCurrency(finished.total)}</strong>
            </Row>
            {fiscal && (
              <>
                <Row label={COMPLETE_TEXTS.nfceNumber}>{formatNfceNumber(result.nfceNumber) || "-"}</Row>
                <Row label={COMPLETE_TEXTS.series}>{formatNfceSeries(result.nfceSeries) || "-"}</Row>
                <Row label={COMPLETE_TEXTS.protocol}>{result.nfceProtocol || (contingency ? COMPLETE_TEXTS.awaitingAuthorization : "-")}</Row>
                {result.status === "autorizada" && result.nfceAuthorizedAt && (
                  <Row label={COMPLETE_TEXTS.authorizedAt}>{formatDateTime(result.nfceAuthorizedAt)}</Row>
                )}
                {result.nfceKey && (
                  <Row label={COMPLETE_TEXTS.accessKey}>
                    <span className="font-mono text-xs">{formatNfceKey(result.nfceKey)}</span>
                  </Row>
                )}
              </>
            )}
            <Row label={COMPLETE_TEXTS.status}>
              {!fiscal ? (
                COMPLETE_TEXTS.noInvoice
              ) : (
                <span className="inline-flex items-center gap-2">
                  {result.nfceEnvironment === 2 && COMPLETE_TEXTS.homologation}
                  <StatusBadge status={result.status} />
                </span>
              )}
            </Row>
          </dl>
          {warrantyLines.length > 0 && (
            <div className="space-y-2">
              <h3 className="text-sm font-semibold">{COMPLETE_TEXTS.warranty}</h3>
              {warrantyLines.map((item, index) => (
                <div key={(item.itemId ?? item.product.id) + index} className="flex items-center justify-between text-sm">
                  <span>{item.product.name}</span>
                  <Button size="sm" variant="secondary" onClick={() => onPrintWarranty(item)}>
                    {COMPLETE_TEXTS.printWarranty}
                  </Button>
                </div>
              ))}
            </div>
          )}
          {printState.kind === "ok" && <p role="status" className="text-sm text-status-authorized">{COMPLETE_TEXTS.printed}</p>}
          {printState.kind === "error" && (
            <p role="alert" className="text-sm text-status-rejected">
              {printState.message + COMPLETE_TEXTS.printFailedTail}
            </p>
          )}
          <div className="flex flex-wrap gap-2">
            <Button variant="secondary" disabled={printState.kind === "printing"} onClick={onPrint}>
              {printButtonLabel(printState, direct, fiscal, contingency)}
            </Button>
            <Button variant="secondary" disabled={downloading || !result.nfceKey} onClick={download}>
              {downloading ? COMPLETE_TEXTS.downloading : COMPLETE_TEXTS.downloadXml}
            </Button>
          </div>
          {downloadError && <p role="alert" className="text-sm text-status-rejected">{downloadError}</p>}
          <div className="space-y-2 pt-2">
            <Button ref={newSaleButton} size="lg" className="w-full" onClick={onNewSale}>
              {COMPLETE_TEXTS.newSale}
            </Button>
            <Button variant="link" className="w-full" onClick={onBackToDashboard}>
              {COMPLETE_TEXTS.backToDashboard}
            </Button>
          </div>
        </div>
      </div>
    </div>
  );
}
