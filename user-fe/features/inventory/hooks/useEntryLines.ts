"use client";

import { useCallback, useRef, useState } from "react";
import type { Product, ProductAttribute } from "@/shared/records";
import { emptyLine, pickRefusal, withProduct, withQuantity, type ManualEntryLine } from "../manual-entry-rules";

export interface EntryLinesOptions {
  // The product's entry properties: from the API online, from the local copy offline.
  loadAttributes: (product: Product) => Promise<ProductAttribute[]>;
  setError: (message: string | null) => void;
}

// The manual entry's lines. Updates are functional, so a pick that resolves after another change
// (its properties loaded late) lands on the current lines.
export function useEntryLines({ loadAttributes, setError }: EntryLinesOptions) {
  const [lines, setLines] = useState<ManualEntryLine[]>([]);
  const nextNumber = useRef(1);

  const update = useCallback((lineNumber: number, change: (line: ManualEntryLine) => ManualEntryLine) => {
    setLines((current) => current.map((line) => (line.lineNumber === lineNumber ? change(line) : line)));
  }, []);

  const addLine = useCallback(() => {
    const line = emptyLine(nextNumber.current);
    nextNumber.current += 1;
    setLines((current) => [...current, line]);
  }, []);

  const removeLine = useCallback((lineNumber: number) => setLines((current) => current.filter((line) => line.lineNumber !== lineNumber)), []);

  const pick = useCallback(
    async (lineNumber: number, product: Product) => {
      const refusal = pickRefusal(lines, lineNumber, product);
      if (refusal) {
        setError(refusal);
        return;
      }
      setError(null);
      const attributes = product.trackingType === "serialized" ? await loadAttributes(product).catch(() => []) : [];
      update(lineNumber, (line) => withProduct(line, product, attributes));
    },
    [lines, loadAttributes, setError, update],
  );

  const setQuantity = useCallback(
    (lineNumber: number, quantity: number) => {
      setError(null);
      update(lineNumber, (line) => withQuantity(line, quantity));
    },
    [setError, update],
  );

  const setCost = useCallback((lineNumber: number, cost: number) => update(lineNumber, (line) => ({ ...line, cost })), [update]);

  const setUnitValue = useCallback(
    (lineNumber: number, unitIndex: number, attributeId: string, value: string) =>
      update(lineNumber, (line) => ({ ...line, units: line.units.map((unit, index) => (index === unitIndex ? { ...unit, [attributeId]: value } : unit)) })),
    [update],
  );

  return { lines, addLine, removeLine, pick, setQuantity, setCost, setUnitValue };
}
