import Link from "next/link";
import { cn, formatQuantity, ownEntry } from "@/shared/format";
import { routes } from "@/shared/routes";
import { Card, CardContent, CardHeader, CardTitle, Checkbox, DataTable, type DataTableColumn } from "@/ui";
import type { StockCountPreview, StockCountPreviewLine, StockCountPreviewUnit, UnitDecision } from "../api";
import { pendingDecisions, type UnitDecisions } from "../rules";
import { STOCK_COUNT_TEXTS as T, UNIT_SYSTEM_STATUS_LABELS } from "../texts";
import { UnitDecisionList } from "./UnitDecisionList";

export interface PreviewCardProps {
  preview: StockCountPreview;
  confirmUnread: boolean;
  decisions: UnitDecisions;
  onConfirmUnread: (checked: boolean) => void;
  onDecide: (itemId: string, decision: UnitDecision) => void;
}

function Difference({ value }: { value: number }) {
  return (
    <span className={cn(value > 0 && "text-status-authorized", value < 0 && "text-status-rejected", "font-medium")}>
      {(value > 0 ? "+" : "") + formatQuantity(value)}
    </span>
  );
}

const columns: DataTableColumn<StockCountPreviewLine>[] = [
  {
    key: "productName",
    label: T.columnProduct,
    render: (line) => (
      <div>
        <div className="font-medium">{line.productName}</div>
        <div className="font-mono text-xs text-muted">{line.productSku + (line.read ? "" : T.notRead)}</div>
      </div>
    ),
  },
  { key: "system", label: T.columnSystem, align: "right", render: (line) => formatQuantity(line.system) },
  { key: "counted", label: T.columnCounted, align: "right", render: (line) => formatQuantity(line.counted) },
  { key: "difference", label: T.columnDifference, align: "right", render: (line) => <Difference value={line.difference} /> },
];

const unitName = (unit: StockCountPreviewUnit) => (
  <>
    <span className="font-medium">{unit.productName}</span> <span className="font-mono text-xs">{unit.label}</span>
  </>
);

export function PreviewCard({ preview, confirmUnread, decisions, onConfirmUnread, onDecide }: PreviewCardProps) {
  const waiting = pendingDecisions(preview, decisions);
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.preview}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-5">
        {preview.unread.length > 0 && (
          <div role="alert" className="space-y-2 rounded-md bg-status-pending-bg px-3 py-2 text-sm text-status-pending">
            <p>{preview.unread.length + T.unreadMiddle + preview.unread.map((entry) => entry.productName).join(", ") + "."}</p>
            <Checkbox id="count-confirm-unread" label={T.confirmUnread} checked={confirmUnread} onChange={(event) => onConfirmUnread(event.target.checked)} />
          </div>
        )}
        <DataTable columns={columns} rows={preview.lines} getRowKey={(line) => line.productId} emptyMessage={T.nothingInScope} />
        <UnitDecisionList
          title={T.missingTitle}
          note={T.missingNote}
          units={preview.units.missing}
          adjustLabel={T.writeOff}
          describe={unitName}
          decisions={decisions}
          onDecide={onDecide}
        />
        <UnitDecisionList
          title={T.surplusTitle}
          note={T.surplusNote}
          units={preview.units.surplus}
          adjustLabel={T.bringBack}
          describe={(unit) => (
            <>
              {unitName(unit)}
              {T.inSystem + (ownEntry(UNIT_SYSTEM_STATUS_LABELS, unit.status) ?? unit.status)}
            </>
          )}
          decisions={decisions}
          onDecide={onDecide}
        />
        {preview.units.sold.length > 0 && (
          <section className="space-y-2">
            <h3 className="text-sm font-semibold">{T.soldTitle}</h3>
            <p className="text-xs text-muted">{T.soldNote}</p>
            <ul className="divide-y divide-border rounded-md border border-border">
              {preview.units.sold.map((unit) => (
                <li key={unit.itemId} className="flex items-center justify-between gap-3 px-3 py-2 text-sm">
                  <div>
                    {unitName(unit)}
                    {T.soldSuffix}
                  </div>
                  {unit.saleId && (
                    <Link href={routes.sales.detail(unit.saleId)} className="text-primary hover:underline">
                      {T.viewSale}
                    </Link>
                  )}
                </li>
              ))}
            </ul>
          </section>
        )}
        {waiting > 0 && <p className="text-sm font-medium text-status-pending">{waiting + T.awaitingSuffix}</p>}
      </CardContent>
    </Card>
  );
}
