import { describe, expect, it } from "vitest";
import { groupLines, lineTotal } from "./rules";
import type { QuoteDocumentLine } from "./types";

const line = (kind: "service" | "part", quantity: number, unitPrice: number, position = 1): QuoteDocumentLine => ({
  productName: "Item",
  quantity,
  unitPrice,
  kind,
  position,
});

// The printout, the public page and the service-order printout show these subtotals above the
// total the server computed from rounded lines: both must be sums of rounded centavos.
describe("group subtotals", () => {
  it.each<[string, QuoteDocumentLine[], number, number]>([
    ["two parts of 0,125 × 42,90 (5,3625 each)", [line("part", 0.125, 42.9), line("part", 0.125, 42.9, 2)], 0, 10.72],
    ["three services of 0,1 × 0,35", [line("service", 0.1, 0.35), line("service", 0.1, 0.35, 2), line("service", 0.1, 0.35, 3)], 0.12, 0],
    ["a mix of kinds", [line("service", 1.5, 10.01), line("part", 3, 33.33, 2)], 15.02, 99.99],
  ])("%s", (_name, lines, services, parts) => {
    const groups = groupLines(lines);
    expect(groups.servicesSubtotal).toBe(services);
    expect(groups.partsSubtotal).toBe(parts);
  });

  it("a line's total is rounded to the centavo", () => {
    expect(lineTotal(line("part", 0.125, 42.9))).toBe(5.36);
  });
});
