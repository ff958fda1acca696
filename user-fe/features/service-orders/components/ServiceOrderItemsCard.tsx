import { Trash2 } from "lucide-react";
import { formatQuantity } from "@/features/products";
import { formatCurrency, formatDateTime, shownLineTotal } from "@/shared/format";
import { Button, Card, CardContent, CardHeader, CardTitle, LinesTable, UI_TEXTS } from "@/ui";
import { ADDED_LINE_SOURCE, type ServiceOrderItem } from "../records";
import { SERVICE_ORDER_TEXTS as T } from "../texts";

export interface ServiceOrderItemsCardProps {
  items: readonly ServiceOrderItem[];
  editable: boolean;
  busy: boolean;
  onAddLine: () => void;
  onConsumeMaterial: () => void;
  onConsumePart: (item: ServiceOrderItem) => void;
  onRemove: (item: ServiceOrderItem) => void;
}

function Situation({ item }: { item: ServiceOrderItem }) {
  if (item.kind === "service") return <span className="text-muted">{T.situationLabor}</span>;
  if (item.consumedAt !== null) return <span className="text-status-authorized">{T.situationConsumed(formatDateTime(item.consumedAt))}</span>;
  return <span className="text-status-pending">{T.situationPlanned}</span>;
}

export function ServiceOrderItemsCard({ items, editable, busy, onAddLine, onConsumeMaterial, onConsumePart, onRemove }: ServiceOrderItemsCardProps) {
  const lines = [...items].sort((a, b) => a.position - b.position);
  return (
    <Card>
      <CardHeader className="flex flex-row items-center justify-between gap-2">
        <CardTitle>{T.itemsCard}</CardTitle>
        {editable && (
          <div className="flex gap-2">
            <Button variant="secondary" size="sm" disabled={busy} onClick={onAddLine}>
              {T.addLine}
            </Button>
            <Button variant="secondary" size="sm" disabled={busy} onClick={onConsumeMaterial}>
              {T.consumeMaterial}
            </Button>
          </div>
        )}
      </CardHeader>
      <CardContent className="overflow-x-auto">
        <LinesTable
          empty={lines.length === 0}
          emptyMessage={T.noItems}
          head={
            <tr className="text-left text-xs text-muted">
              <th className="py-1 font-medium">{T.colItem}</th>
              <th className="py-1 font-medium">{T.colKind}</th>
              <th className="py-1 text-right font-medium">{T.colQuantity}</th>
              <th className="py-1 text-right font-medium">{T.colUnitPrice}</th>
              <th className="py-1 text-right font-medium">{T.colTotal}</th>
              <th className="py-1 pl-4 font-medium">{T.colSituation}</th>
              {editable && <th className="py-1"><span className="sr-only">{UI_TEXTS.actionsColumn}</span></th>}
            </tr>
          }
        >
          {lines.map((item) => (
            <tr key={item.id} className="border-t border-border">
              <td className="py-2">
                {item.description}
                {item.source === ADDED_LINE_SOURCE && <span className="ml-2 text-xs text-muted">{T.outsideQuote}</span>}
              </td>
              <td className="py-2">{item.kind === "service" ? T.kindLabor : T.kindPart}</td>
              <td className="py-2 text-right tabular-nums">{formatQuantity(item.quantity)}</td>
              <td className="py-2 text-right tabular-nums">{formatCurrency(item.unitPrice)}</td>
              <td className="py-2 text-right tabular-nums">{formatCurrency(shownLineTotal(item.quantity, item.unitPrice))}</td>
              <td className="py-2 pl-4 text-xs">
                <Situation item={item} />
              </td>
              {editable && (
                <td className="py-2 text-right whitespace-nowrap">
                  {item.consumedAt === null && (
                    <>
                      {item.kind === "part" && (
                        <Button variant="outline" size="sm" aria-label={T.consumeOf(item.description)} disabled={busy} onClick={() => onConsumePart(item)}>
                          {T.consume}
                        </Button>
                      )}
                      <Button variant="ghost" size="icon" aria-label={T.removeOf(item.description)} disabled={busy} onClick={() => onRemove(item)}>
                        <Trash2 />
                      </Button>
                    </>
                  )}
                </td>
              )}
            </tr>
          ))}
        </LinesTable>
      </CardContent>
    </Card>
  );
}
