import { formatDateTime } from "@/shared/format";
import { formatNfceKey, formatNfceNumber, formatNfceSeries, NFCE_CANCEL_EXPIRED_TEXT } from "@/shared/sales";
import { Button, StatusBadge } from "@/ui";
import type { SaleDetail } from "@/shared/records/sale";
import type { SaleFlags } from "../detail-rules";
import type { NfceActions } from "../hooks/useNfceActions";
import { SALE_PAGE_TEXTS as T } from "../page-texts";
import { ActionMessageLine } from "./ActionMessageLine";

function Field({ label, children }: { label: string; children: React.ReactNode }) {
  return (
    <div>
      <div className="text-xs text-muted">{label}</div>
      <div className="font-mono text-sm">{children}</div>
    </div>
  );
}

export function NfceBlock({ sale, flags, actions }: { sale: SaleDetail; flags: SaleFlags; actions: NfceActions }) {
  const { running, busy } = actions;
  return (
    <section className="space-y-3 border-t border-border pt-4" aria-label={T.nfce}>
      <div className="flex items-center gap-2">
        <h3 className="font-semibold">{T.nfce}</h3>
        {sale.nfceEnvironment === 2 && <span className="rounded-full bg-surface-2 px-2 py-0.5 text-xs">{T.homologation}</span>}
        <StatusBadge status={sale.status} />
      </div>
      {sale.nfceNumber !== null && (
        <Field label={T.numberSeries}>{formatNfceNumber(sale.nfceNumber) + " / " + formatNfceSeries(sale.nfceSeries)}</Field>
      )}
      {sale.nfceKey && <Field label={T.accessKey}>{formatNfceKey(sale.nfceKey)}</Field>}
      {sale.nfceProtocol && (
        <Field label={T.protocol}>
          {sale.nfceProtocol}
          {sale.nfceAuthorizedAt && <div className="font-sans text-xs text-muted">{formatDateTime(sale.nfceAuthorizedAt)}</div>}
        </Field>
      )}
      {flags.inContingency && (
        <div className="rounded border border-status-pending bg-status-pending-bg p-3 text-sm">
          <p className="font-medium">{T.contingencyTitle}</p>
          <p>
            {T.contingencyText}
            {flags.contingencyDeadline && " " + T.contingencyDeadline(formatDateTime(flags.contingencyDeadline.toISOString()))}
          </p>
          {sale.nfceStatusMessage && <p className="mt-1 text-xs text-muted">{sale.nfceStatusMessage}</p>}
        </div>
      )}
      {sale.rejectionReason && (
        <div className="text-sm">
          <div className="text-xs text-muted">{T.rejectionReason}</div>
          <p className="text-status-rejected">{sale.rejectionReason}</p>
        </div>
      )}
      <ActionMessageLine message={actions.message} />
      <div className="flex flex-wrap gap-2">
        {flags.canDownloadXml && (
          <Button variant="secondary" size="sm" disabled={busy} onClick={() => void actions.downloadXml()}>
            {T.downloadXml}
          </Button>
        )}
        {flags.canResend && (
          <Button size="sm" disabled={busy} onClick={() => void actions.emit("resend")}>
            {running === "resend" ? T.resending : T.resend}
          </Button>
        )}
        {flags.canTransmit && (
          <Button size="sm" disabled={busy} onClick={() => void actions.emit("transmit")}>
            {running === "transmit" ? T.transmitting : T.transmit}
          </Button>
        )}
        {flags.canEmit && (
          <Button size="sm" disabled={busy} onClick={() => void actions.emit("emit")}>
            {running === "emit" ? T.emitting : T.emit}
          </Button>
        )}
        {flags.canCancelNfceNow && (
          <Button variant="destructive" size="sm" disabled={busy} onClick={actions.cancel.openDialog}>
            {T.cancelNfce}
          </Button>
        )}
      </div>
      {flags.showCancelExpired && <p className="text-xs text-muted">{NFCE_CANCEL_EXPIRED_TEXT}</p>}
    </section>
  );
}
