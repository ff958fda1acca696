// How the movements list shows a movement, and its filter chips.

import { formatCurrency } from "@/shared/format";
import { formatQuantity } from "@/features/products";
import type { InventoryMovement, InventoryMovementType } from "./records";
import { INVENTORY_TEXTS as T } from "./texts";

export const MOVEMENTS_PER_PAGE = 10;

export const MOVEMENT_CHIPS: readonly { label: string; type: InventoryMovementType | undefined }[] = [
  { label: T.chipAll, type: undefined },
  { label: T.chipEntries, type: "entrada" },
  { label: T.chipExits, type: "saida" },
  { label: T.chipAdjustments, type: "ajuste" },
];

export const MOVEMENT_LIST_DEFAULTS = { search: "", typeLabel: T.chipAll as string };

export function chipType(label: string): InventoryMovementType | undefined {
  return MOVEMENT_CHIPS.find((chip) => chip.label === label)?.type;
}

export const MOVEMENT_TYPE_LABELS: Readonly<Record<InventoryMovementType, string>> = {
  entrada: T.typeEntry,
  saida: T.typeExit,
  ajuste: T.typeAdjustment,
};

export interface QuantityLook {
  text: string;
  tone: "up" | "down";
}

// An entry, and an adjustment that raised the stock, read as "+n" in green; everything else is
// the number as recorded, in red (an exit's positive quantity, an adjustment's negative one).
export function movementQuantity(movement: Pick<InventoryMovement, "type" | "quantity">): QuantityLook {
  const up = movement.type === "entrada" || (movement.type === "ajuste" && movement.quantity > 0);
  return up ? { text: "+" + formatQuantity(movement.quantity), tone: "up" } : { text: formatQuantity(movement.quantity), tone: "down" };
}

export function movementCost(movement: Pick<InventoryMovement, "cost">): string {
  return typeof movement.cost === "number" && movement.cost !== 0 ? formatCurrency(movement.cost) : T.none;
}

export function movementOrigin(movement: Pick<InventoryMovement, "reason" | "supplier">): string {
  return movement.reason || movement.supplier || T.none;
}
