import { cn, formatDateTime, ownEntry } from "@/shared/format";
import { Badge, type DataTableColumn } from "@/ui";
import { MOVEMENT_TYPE_LABELS, movementCost, movementOrigin, movementQuantity } from "../movement-rules";
import type { InventoryMovement, InventoryMovementType } from "../records";
import { INVENTORY_TEXTS as T } from "../texts";

type BadgeTone = "success" | "danger" | "warning";
const TYPE_BADGE: Record<InventoryMovementType, BadgeTone> = { entrada: "success", saida: "danger", ajuste: "warning" };

function QuantityCell({ movement }: { movement: InventoryMovement }) {
  const look = movementQuantity(movement);
  return <span className={cn("font-medium tabular-nums", look.tone === "up" ? "text-status-authorized" : "text-status-rejected")}>{look.text}</span>;
}

export const MOVEMENT_COLUMNS: DataTableColumn<InventoryMovement>[] = [
  { key: "date", label: T.columnDate, render: (m) => formatDateTime(m.date) },
  { key: "type", label: T.columnType, render: (m) => <Badge variant={(ownEntry(TYPE_BADGE, m.type) as BadgeTone | undefined) ?? "secondary"}>{ownEntry(MOVEMENT_TYPE_LABELS, m.type) ?? m.type}</Badge> },
  {
    key: "product",
    label: T.columnProduct,
    render: (m) => (
      <div>
        <p className="font-medium">{m.productName}</p>
        {m.productSku && <p className="font-mono text-xs text-muted-fg">{m.productSku}</p>}
      </div>
    ),
  },
  { key: "quantity", label: T.columnQuantity, align: "right", render: (m) => <QuantityCell movement={m} /> },
  { key: "cost", label: T.columnCost, align: "right", render: movementCost },
  { key: "nfNumber", label: T.columnNf, render: (m) => m.nfNumber || T.none },
  { key: "reason", label: T.columnReason, render: movementOrigin },
  { key: "operator", label: T.columnOperator, render: (m) => m.operator },
];
