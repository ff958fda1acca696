import { cn, formatCurrency } from "@/shared/format";
import { Card, CardContent, CardHeader, CardTitle } from "@/ui";
import type { ServiceOrder } from "../records";
import { differenceOf, plannedRows, type PlannedRow } from "../rules";
import { SERVICE_ORDER_TEXTS as T } from "../texts";

function DifferenceCell({ row }: { row: PlannedRow }) {
  const difference = differenceOf(row);
  if (difference.kind === "same") return <span className="text-muted">{T.same}</span>;
  return <span className={difference.kind === "up" ? "text-status-authorized" : "text-status-rejected"}>{formatCurrency(difference.amount)}</span>;
}

export function PlannedRealisedCard({ order }: { order: ServiceOrder }) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.plannedCard}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-3">
        <table className="w-full text-sm">
          <thead>
            <tr className="text-xs text-muted">
              <td className="py-1" />
              <th className="py-1 text-right font-medium">{T.colPlanned}</th>
              <th className="py-1 text-right font-medium">{T.colRealisedHead}</th>
              <th className="py-1 text-right font-medium">{T.colDifference}</th>
            </tr>
          </thead>
          <tbody>
            {plannedRows(order).map((row) => (
              <tr key={row.label} className={cn(row.strong && "border-t border-border font-semibold")}>
                <td className="py-1.5">{row.label}</td>
                <td className="py-1.5 text-right tabular-nums">{formatCurrency(row.planned)}</td>
                <td className="py-1.5 text-right tabular-nums">{formatCurrency(row.realised)}</td>
                <td className="py-1.5 text-right tabular-nums">
                  <DifferenceCell row={row} />
                </td>
              </tr>
            ))}
          </tbody>
        </table>
        <p className="text-xs text-muted">{T.plannedNote}</p>
      </CardContent>
    </Card>
  );
}
