import type { ExternalBoletosSummary } from "@/features/billing";
import { cn, formatDateTime } from "@/shared/format";
import { Button } from "@/ui";
import { SITE_BOLETOS_TEXTS as T } from "../batch-texts";

// How many slips issued on the bank's site still wait for their receivable.
export function ExternalBoletosStrip({ summary, onOpen }: { summary: ExternalBoletosSummary; onOpen: () => void }) {
  const pending = summary.pendingCount > 0;
  return (
    <div role="status" className={cn("flex flex-wrap items-center justify-between gap-2 rounded-lg border p-3 text-sm", pending ? "border-status-pending bg-status-pending-bg" : "border-border")}>
      <span>{(pending ? T.stripPending(summary.pendingCount) : T.stripNone) + (summary.scannedAt ? T.stripChecked(formatDateTime(summary.scannedAt)) : "")}</span>
      <Button size="sm" variant={pending ? "default" : "outline"} onClick={onOpen}>
        {pending ? T.viewAndAttach : T.checkBank}
      </Button>
    </div>
  );
}
