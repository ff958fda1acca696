import type { StockCount, StockCountPreview, StockCountRead, StockCountStatus, UnitDecision } from "./api";

export const COUNTS_PER_PAGE = 20;
export const CATEGORY_CHOICES = 50;
export const MIN_READ_QUANTITY = 0.001;
const LOG_SIZE = 50;

export type UnitDecisions = Readonly<Record<string, UnitDecision>>;

const round3 = (value: number) => Math.round(value * 1000) / 1000;

// A read recorded on the server, put on the count without reloading it. Applied to the count as
// it is when the answer arrives, so every read of a scanner burst is counted.
export function withRead(count: StockCount, read: StockCountRead): StockCount {
  return {
    ...count,
    readTotal: round3(count.readTotal + read.quantity),
    readCount: count.readCount + 1,
    reads: [read, ...count.reads].slice(0, LOG_SIZE),
  };
}

function waitingUnits(preview: StockCountPreview) {
  return [...preview.units.missing, ...preview.units.surplus];
}

export function pendingDecisions(preview: StockCountPreview, decisions: UnitDecisions): number {
  return waitingUnits(preview).filter((unit) => decisions[unit.itemId] === undefined).length;
}

export interface ApplyConditions {
  preview: StockCountPreview | null;
  status: StockCountStatus;
  mayAdjust: boolean;
  confirmUnread: boolean;
  decisions: UnitDecisions;
}

export function canApply({ preview, status, mayAdjust, confirmUnread, decisions }: ApplyConditions): boolean {
  if (preview === null || status !== "open" || !mayAdjust) return false;
  if (preview.unread.length > 0 && !confirmUnread) return false;
  return pendingDecisions(preview, decisions) === 0;
}

// What the confirmation tells: the non-serialized products whose stock changes, and the units
// that will be written off or brought back.
export function applySummary(preview: StockCountPreview, decisions: UnitDecisions): { products: number; units: number } {
  return {
    products: preview.lines.filter((line) => line.trackingType !== "serialized" && line.difference !== 0).length,
    units: waitingUnits(preview).filter((unit) => decisions[unit.itemId] === "adjust").length,
  };
}

export function applyRequestOf(confirmUnread: boolean, decisions: UnitDecisions) {
  return { confirmUnread, unitDecisions: Object.entries(decisions).map(([itemId, decision]) => ({ itemId, decision })) };
}
