import { describe, expect, it } from "vitest";
import type { StockCount, StockCountPreview, StockCountRead } from "./api";
import { formatQuantity } from "@/shared/format";
import { applySummary, canApply, pendingDecisions, withRead, type ApplyConditions } from "./rules";

const emptyCount: StockCount = { id: "c1", status: "open", categoryName: null, createdAt: "2026-12-15T10:00:00Z", openedByName: "Ana", appliedAt: null, readTotal: 0, readCount: 0, reads: [] };
const read = (n: number, quantity: number): StockCountRead => ({ id: `r${n}`, code: "CHIP", unitLabel: null, productName: "Chip", quantity, userName: "Ana", createdAt: "2026-12-15T10:00:00Z" });
const readMany = (quantities: number[]) => quantities.reduce((count, quantity, index) => withRead(count, read(index + 1, quantity)), emptyCount);

describe("count totals", () => {
  it.each([
    [[0.1, 0.1, 0.1], 0.3, "0,3"],
    [[1, 2.5], 3.5, "3,5"],
    [[0.001, 0.002], 0.003, "0,003"],
    [[1.1, 2.2], 3.3, "3,3"],
    [[1000, 234.5], 1234.5, "1.234,5"],
  ])("reads %j add up to %d, shown as %s", (quantities, total, shown) => {
    const count = readMany(quantities);
    expect(count.readTotal).toBe(total);
    expect(formatQuantity(count.readTotal)).toBe(shown);
    expect(count.readCount).toBe(quantities.length);
  });

  it("keeps the 50 newest reads in the log and counts all 60", () => {
    const count = readMany(Array.from({ length: 60 }, () => 1));
    expect([count.readCount, count.readTotal, count.reads.length, count.reads[0]?.id, count.reads[49]?.id]).toEqual([60, 60, 50, "r60", "r11"]);
  });
});

const unit = (itemId: string) => ({ itemId, productName: "Celular", label: itemId, status: "available" as const, saleId: null });
const preview = (unread: number, missing: string[], surplus: string[] = []): StockCountPreview => ({
  unread: Array.from({ length: unread }, (_, index) => ({ productName: `P${index}` })),
  lines: [
    { productId: "a", productName: "Chip", productSku: "CHIP", trackingType: "aggregate", system: 10, counted: 7, difference: -3, read: true },
    { productId: "b", productName: "Capa", productSku: "CAPA", trackingType: "aggregate", system: 2, counted: 2, difference: 0, read: true },
    { productId: "c", productName: "Celular", productSku: "CEL", trackingType: "serialized", system: 2, counted: 1, difference: -1, read: true },
  ],
  units: { missing: missing.map(unit), surplus: surplus.map(unit), sold: [unit("sold-1")] },
});

describe("when Aplicar balanço is enabled", () => {
  const base: ApplyConditions = { preview: preview(0, []), status: "open", mayAdjust: true, confirmUnread: false, decisions: {} };
  it.each<[string, Partial<ApplyConditions>, boolean]>([
    ["a fresh preview with nothing unread or undecided", {}, true],
    ["no preview yet", { preview: null }, false],
    ["an applied count", { status: "applied" }, false],
    ["a cancelled count", { status: "cancelled" }, false],
    ["a user without manual_adjustment", { mayAdjust: false }, false],
    ["unread products, confirmation unticked", { preview: preview(2, []) }, false],
    ["unread products, confirmation ticked", { preview: preview(2, []), confirmUnread: true }, true],
    ["one missing unit without a decision", { preview: preview(0, ["u1"]) }, false],
    ["missing and surplus units all decided", { preview: preview(0, ["u1"], ["u2"]), decisions: { u1: "keep", u2: "adjust" } }, true],
    ["a surplus unit still undecided", { preview: preview(0, ["u1"], ["u2"]), decisions: { u1: "adjust" } }, false],
    ["sold units never wait for a decision", { preview: preview(0, []), decisions: {} }, true],
  ])("%s → %s", (_label, changes, enabled) => {
    expect(canApply({ ...base, ...changes })).toBe(enabled);
  });

  it("counts the units waiting and sums up what the apply changes", () => {
    const twoUnits = preview(0, ["u1"], ["u2"]);
    expect(pendingDecisions(twoUnits, { u1: "adjust" })).toBe(1);
    expect(applySummary(twoUnits, { u1: "adjust", u2: "keep" })).toEqual({ products: 1, units: 1 });
  });
});
