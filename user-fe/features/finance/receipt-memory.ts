// The last receipt choice of the entry dialog, per store and direction, kept in local storage so
// the next entry starts where the shop usually is. Any other stored value counts as absent.

import type { ReceiptChoice } from "./entry-rules";
import type { FlowDirection } from "./records";

const CHOICES: readonly string[] = ["paid", "open", "boleto"];

const receiptMemoryKey = (storeId: string | null | undefined, direction: FlowDirection) => `entry-receipt:${storeId || "all"}:${direction}`;

export function readReceiptChoice(storeId: string | null | undefined, direction: FlowDirection): ReceiptChoice | null {
  try {
    const value = window.localStorage.getItem(receiptMemoryKey(storeId, direction));
    return value !== null && CHOICES.includes(value) ? (value as ReceiptChoice) : null;
  } catch {
    return null;
  }
}

export function rememberReceiptChoice(storeId: string | null | undefined, direction: FlowDirection, choice: ReceiptChoice): void {
  try {
    window.localStorage.setItem(receiptMemoryKey(storeId, direction), choice);
  } catch {
    // A full or blocked storage only loses the convenience.
  }
}
