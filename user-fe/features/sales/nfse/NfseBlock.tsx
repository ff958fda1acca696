import { formatCurrency, formatDateTime } from "@/shared/format";
import { platform } from "@/shared/platform";
import { formatNfceKey } from "@/shared/sales";
import { Button, StatusBadge } from "@/ui";
import { ActionMessageLine } from "../components/ActionMessageLine";
import { isSaoPaulo, nfseOffers, nfseProviderLabel, type NfseState } from "./rules";
import { NFSE_TEXTS as T } from "./texts";
import type { ServiceInvoice } from "./types";
import type { SaleNfse } from "./useSaleNfse";

function Field({ label, children }: { label: string; children: React.ReactNode }) {
  return (
    <div>
      <div className="text-xs text-muted">{label}</div>
      <div className="text-sm">{children}</div>
    </div>
  );
}

const rateText = (rate: number | null) => (rate === null ? T.rateNotGiven : String(rate).replace(".", ",") + "%");

function InvoiceFields({ invoice, saoPaulo }: { invoice: ServiceInvoice; saoPaulo: boolean }) {
  const numberSeries = (number: unknown) => String(number ?? "") + " / " + (invoice.series ?? "");
  return (
    <>
      {saoPaulo ? (
        <>
          {invoice.nfseNumber && <Field label={T.nfseNumber}>{invoice.nfseNumber}</Field>}
          <Field label={T.rpsSeries}>{numberSeries(invoice.number)}</Field>
        </>
      ) : (
        <Field label={T.numberSeries}>{numberSeries(invoice.nfseNumber ?? invoice.number)}</Field>
      )}
      {invoice.status === "autorizada" && invoice.nfseKey && <Field label={T.accessKey}>{formatNfceKey(invoice.nfseKey)}</Field>}
      {invoice.verificationCode && <Field label={T.verificationCode}>{invoice.verificationCode}</Field>}
      {invoice.authorizedAt && <Field label={T.authorizedAt}>{formatDateTime(invoice.authorizedAt)}</Field>}
      {invoice.status === "cancelada" && invoice.cancelledAt && <Field label={T.cancelledAt}>{formatDateTime(invoice.cancelledAt)}</Field>}
      <Field label={T.amount}>{formatCurrency(invoice.amount)}</Field>
      <Field label={T.rateIss}>{rateText(invoice.issRate) + " / " + formatCurrency(invoice.issAmount)}</Field>
      {invoice.issWithheld && <p className="text-sm">{T.withheld}</p>}
      {invoice.errors.map((error, index) => (
        <p key={index} className={error.alerta ? "text-sm text-status-pending" : "text-sm text-status-rejected"}>
          {(error.alerta ? T.warning : "") + error.codigo + ": " + error.descricao}
        </p>
      ))}
    </>
  );
}

export interface NfseBlockProps {
  nfse: SaleNfse;
  nfseEnabled: boolean;
  ccm: string | null;
  onPrintMirror: (invoice: ServiceInvoice) => void;
}

export function NfseBlock({ nfse, nfseEnabled, ccm, onPrintMirror }: NfseBlockProps) {
  const state: NfseState = { invoice: nfse.invoice, preview: nfse.preview, refusal: nfse.refusal, nfseEnabled, pdfRefused: nfse.pdfRefused, ccm };
  const offers = nfseOffers(state);
  const { invoice, busy } = nfse;
  const disabled = busy !== null;
  const cityUrl = offers.cityPrintUrl;
  return (
    <section className="space-y-3 border-t border-border pt-4" aria-label={T.title}>
      <div className="flex items-center gap-2">
        <h3 className="font-semibold">{T.title}</h3>
        {invoice?.environment === 2 && <span className="rounded-full bg-surface-2 px-2 py-0.5 text-xs">{T.restrictedProduction}</span>}
        {invoice && <StatusBadge status={invoice.status} />}
      </div>
      {nfse.refusal && <p className="text-sm text-status-pending">{nfse.refusal}</p>}
      {invoice && <InvoiceFields invoice={invoice} saoPaulo={isSaoPaulo(state)} />}
      <ActionMessageLine message={nfse.message} />
      {offers.consultation && (
        <div className="space-y-1 text-sm">
          <Button variant="link" onClick={() => void nfse.openConsultation()}>
            {T.openConsultation}
          </Button>
          <p className="text-xs text-muted">{T.consultationNote}</p>
        </div>
      )}
      <div className="flex flex-wrap gap-2">
        {offers.emit && (
          <Button size="sm" disabled={disabled} onClick={() => void nfse.emitDialog.openDialog()}>
            {T.emit}
          </Button>
        )}
        {offers.resend && (
          <Button size="sm" disabled={disabled} onClick={() => void nfse.resend()}>
            {busy === "resend" ? T.resending : T.resend}
          </Button>
        )}
        {offers.downloadXml && (
          <Button variant="secondary" size="sm" disabled={disabled} onClick={() => void nfse.download("xml")}>
            {T.downloadXml}
          </Button>
        )}
        {offers.downloadPdf && (
          <Button variant="secondary" size="sm" disabled={disabled} onClick={() => void nfse.download("pdf")}>
            {T.downloadPdf}
          </Button>
        )}
        {cityUrl && (
          <Button variant="secondary" size="sm" onClick={() => void platform.openExternal(cityUrl)}>
            {T.viewAtCity}
          </Button>
        )}
        {offers.printMirror && invoice && (
          <Button variant="secondary" size="sm" onClick={() => onPrintMirror(invoice)}>
            {T.printMirror}
          </Button>
        )}
        {offers.cancel && (
          <Button variant="destructive" size="sm" disabled={disabled} onClick={nfse.cancelDialog.openDialog}>
            {T.cancel}
          </Button>
        )}
      </div>
      {offers.sentNote && <p className="text-xs text-muted">{T.sentNote(nfseProviderLabel(invoice?.provider))}</p>}
    </section>
  );
}
