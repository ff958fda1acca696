"use client";

import { useEffect, useState } from "react";
import { financeApi, type FinanceCategory } from "@/features/finance";

export type TitleImportDirection = "receivable" | "payable";

// The default categories offered for a titles import: active categories with a parent, of the
// direction chosen. The answer for a direction no longer chosen is dropped; a failure leaves none.
export function useImportCategories(direction: TitleImportDirection, enabled: boolean): { categories: FinanceCategory[]; loadedFor: TitleImportDirection | null } {
  const [state, setState] = useState<{ categories: FinanceCategory[]; loadedFor: TitleImportDirection | null }>({ categories: [], loadedFor: null });
  useEffect(() => {
    setState({ categories: [], loadedFor: null });
    if (!enabled) return;
    let wanted = true;
    const flow = direction === "receivable" ? "in" : "out";
    financeApi.listFinanceCategories({ direction: flow, leavesOnly: true }).then(
      (found) => wanted && setState({ categories: found.filter((category) => category.active && category.parentId !== null && category.direction === flow), loadedFor: direction }),
      () => wanted && setState({ categories: [], loadedFor: direction }),
    );
    return () => {
      wanted = false;
    };
  }, [direction, enabled]);
  return state;
}
