import { formatCurrency, formatQuantity } from "@/shared/format";
import { Card, CardContent, CardHeader, CardTitle, InfoTip } from "@/ui";
import type { NfeDraft } from "../api";
import { taxMissing } from "../rules";
import { NFE_DRAFT_TEXTS as T } from "../texts";

function Row({ label, value, tip, strong }: { label: string; value: string; tip?: string; strong?: boolean }) {
  return (
    <div className="flex items-center justify-between gap-3 text-sm">
      <span className="flex items-center gap-1 text-muted">
        {label}
        {tip && <InfoTip label={label}>{tip}</InfoTip>}
      </span>
      <span className={strong ? "font-semibold tabular-nums" : "tabular-nums"}>{value}</span>
    </div>
  );
}

export function NfeDraftTotalsCard({ draft }: { draft: NfeDraft }) {
  const { comparison: c, totals } = draft;
  const ipi = taxMissing(draft.items, "ipi") ? T.missing : formatCurrency(totals.ipi);
  const icms = taxMissing(draft.items, "icms") ? T.missing : formatCurrency(totals.icms);
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.totals}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-2">
        <Row label={T.orderTotal} value={formatCurrency(c.orderTotal)} />
        <Row label={T.previouslyInvoiced} value={formatCurrency(c.previouslyInvoiced)} />
        <Row label={T.thisInvoice} value={formatCurrency(c.thisInvoice)} strong />
        <Row label={T.difference} value={formatCurrency(c.difference)} tip={T.differenceTip} />
        <Row label={T.remaining} value={formatQuantity(c.remainingQuantity)} tip={T.remainingTip} />
        <p className="pt-2 text-xs text-muted">{T.totalsLine(formatCurrency(totals.products), formatCurrency(totals.discount), formatCurrency(totals.freight), ipi, icms)}</p>
        {!totals.complete && <p className="text-xs text-status-pending">{T.partial}</p>}
      </CardContent>
    </Card>
  );
}
