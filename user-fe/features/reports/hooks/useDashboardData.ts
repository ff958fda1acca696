"use client";

import { useEffect, useState } from "react";
import { productsApi, type Product } from "@/features/products";
import { salesApi, type Sale } from "@/features/sales";
import { dayBounds, shopMonthEnd, shopMonthStart, shopToday } from "@/shared/format";
import { PERMISSIONS, usePermissions } from "@/shared/store-context";
import { reportsApi, type HourlySales, type MarginReport, type SalesKpis } from "../api";

export interface DashboardData {
  kpis: SalesKpis | null;
  hourly: HourlySales[];
  lowStock: Product[];
  recent: Sale[];
  /** All four first requests have answered or failed. */
  settled: boolean;
  failed: boolean;
  /** Only read for users who may see costs; null until it arrives (and after a failure). */
  margin: MarginReport | null;
  canViewCost: boolean;
}

const valueOf = <T,>(result: PromiseSettledResult<T>, fallback: T): T => (result.status === "fulfilled" ? result.value : fallback);

export function useDashboardData(): DashboardData {
  const [first, setFirst] = useState<Omit<DashboardData, "margin" | "canViewCost">>({
    kpis: null,
    hourly: [],
    lowStock: [],
    recent: [],
    settled: false,
    failed: false,
  });
  const [margin, setMargin] = useState<MarginReport | null>(null);
  const { hasPermission, loading: permissionsLoading } = usePermissions();
  const canViewCost = !permissionsLoading && hasPermission(PERMISSIONS.VIEW_COST);

  useEffect(() => {
    let live = true;
    const today = shopToday();
    // The recent sales fill their table as soon as they arrive; the rest waits for all four.
    const recent = salesApi.listRecentSales();
    recent.then((rows) => live && setFirst((state) => ({ ...state, recent: rows })), () => undefined);
    void Promise.allSettled([
      reportsApi.getSalesKpis({ ...dayBounds(today, today), compare: true }),
      reportsApi.getHourlySales(),
      productsApi.listLowStockProducts(),
      recent,
    ]).then(([kpis, hourly, lowStock, recentRows]) => {
      if (!live) return;
      setFirst({
        kpis: valueOf(kpis, null),
        hourly: valueOf(hourly, []),
        lowStock: valueOf(lowStock, []),
        recent: valueOf(recentRows, []),
        settled: true,
        failed: [kpis, hourly, lowStock, recentRows].some((result) => result.status === "rejected"),
      });
    });
    return () => {
      live = false;
    };
  }, []);

  useEffect(() => {
    if (!canViewCost) return;
    let live = true;
    reportsApi
      .getMarginReport({ ...dayBounds(shopMonthStart(), shopMonthEnd()), compare: true })
      .then((report) => live && setMargin(report), () => undefined);
    return () => {
      live = false;
    };
  }, [canViewCost]);

  return { ...first, margin, canViewCost };
}
