"use client";

import { useEffect, useState } from "react";
import type { FinanceCategory } from "@/shared/records";
import { financeCategoriesApi } from "./api";

// The active leaf categories of income, for the pages that book or bill a receipt. Empty before
// the answer, after a failure and while disabled; an answer that arrives too late is dropped.
export function useIncomeCategories(enabled = true): FinanceCategory[] {
  const [categories, setCategories] = useState<FinanceCategory[]>([]);
  useEffect(() => {
    setCategories([]);
    if (!enabled) return;
    let wanted = true;
    financeCategoriesApi.listFinanceCategories({ direction: "in", leavesOnly: true }).then(
      (found) => wanted && setCategories(found.filter((category) => category.active)),
      () => wanted && setCategories([]),
    );
    return () => {
      wanted = false;
    };
  }, [enabled]);
  return categories;
}
