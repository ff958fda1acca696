import { formatDateTime, formatQuantity } from "@/shared/format";
import { Button, Card, CardContent, CardHeader, CardTitle } from "@/ui";
import type { StockCount } from "../api";
import { STOCK_COUNT_TEXTS as T } from "../texts";

export interface ReadLogProps {
  count: StockCount;
  undoing: boolean;
  onUndo: () => void;
}

export function ReadTotals({ count, undoing, onUndo }: ReadLogProps) {
  return (
    <Card>
      <CardContent className="flex flex-wrap items-center justify-between gap-3">
        <p className="text-sm">
          <span className="text-muted">{T.readTotal} </span>
          <strong data-testid="count-read-total" className="text-lg">
            {formatQuantity(count.readTotal)}
          </strong>
          <span className="ml-2 text-muted" data-testid="count-read-count">
            {count.readCount + T.readsSuffix}
          </span>
        </p>
        {count.status === "open" && (
          <Button type="button" variant="secondary" size="sm" disabled={undoing || count.readCount === 0} onClick={onUndo}>
            {T.undo}
          </Button>
        )}
      </CardContent>
    </Card>
  );
}

export function ReadLog({ count }: { count: StockCount }) {
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.log}</CardTitle>
      </CardHeader>
      <CardContent>
        {count.reads.length === 0 ? (
          <p className="text-sm text-muted">{T.noReads}</p>
        ) : (
          <ul className="divide-y divide-border" aria-label={T.log}>
            {count.reads.map((read) => (
              <li key={read.id} className="flex items-center justify-between gap-3 py-2 text-sm">
                <div className="min-w-0">
                  <div className="font-medium">{read.productName}</div>
                  <div className="text-xs text-muted">{(read.unitLabel ?? read.code) + T.separator + read.userName}</div>
                </div>
                <div className="text-right">
                  <div className="font-medium">{formatQuantity(read.quantity)}</div>
                  <div className="text-xs text-muted">{formatDateTime(read.createdAt)}</div>
                </div>
              </li>
            ))}
          </ul>
        )}
      </CardContent>
    </Card>
  );
}
