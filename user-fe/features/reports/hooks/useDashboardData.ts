"use client";

import { productsApi, type Product } from "@/features/products";
import { salesApi, type Sale } from "@/features/sales";
import { dayBounds, shopMonthEnd, shopMonthStart, shopToday } from "@/shared/format";
import { PERMISSIONS, usePermissions } from "@/shared/store-context";
import { useLatestLoad } from "@/ui";
import { reportsApi, type HourlySales, type MarginReport, type SalesKpis } from "../api";

export interface DashboardData {
  kpis: SalesKpis | null;
  /** Each list is null once its own request failed: the card then says so, never "nothing today". */
  hourly: HourlySales[] | null;
  lowStock: Product[] | null;
  recent: Sale[] | null;
  /** All four first requests have answered or failed. */
  settled: boolean;
  failed: boolean;
  /** Only read for users who may see costs; null until it arrives (and after a failure). */
  margin: MarginReport | null;
  canViewCost: boolean;
}

type FirstRequests = Omit<DashboardData, "margin" | "canViewCost">;

const NOT_SETTLED: FirstRequests = { kpis: null, hourly: [], lowStock: [], recent: [], settled: false, failed: false };

const valueOf = <T,>(result: PromiseSettledResult<T>, fallback: T): T => (result.status === "fulfilled" ? result.value : fallback);

// The first requests all leave at once, in the mount's own turn.
export function useDashboardData(): DashboardData {
  const { hasPermission, loading: permissionsLoading } = usePermissions();
  const canViewCost = !permissionsLoading && hasPermission(PERMISSIONS.VIEW_COST);

  const first = useLatestLoad<FirstRequests>(
    "today",
    async ({ show }) => {
      const today = shopToday();
      // The recent sales fill their table as soon as they arrive; the rest waits for all four.
      const recent = salesApi.listRecentSales();
      recent.then((rows) => show({ ...NOT_SETTLED, recent: rows }), () => undefined);
      const [kpis, hourly, lowStock, recentRows] = await Promise.allSettled([
        reportsApi.getSalesKpis({ ...dayBounds(today, today), compare: true }),
        reportsApi.getHourlySales(),
        productsApi.listLowStockProducts(),
        recent,
      ]);
      return {
        kpis: valueOf(kpis, null),
        hourly: valueOf(hourly, null),
        lowStock: valueOf(lowStock, null),
        recent: valueOf(recentRows, null),
        settled: true,
        failed: [kpis, hourly, lowStock, recentRows].some((result) => result.status === "rejected"),
      };
    },
    { delay: "now" },
  );

  const margin = useLatestLoad(
    "month",
    () => reportsApi.getMarginReport({ ...dayBounds(shopMonthStart(), shopMonthEnd()), compare: true }),
    { delay: "now", skip: !canViewCost },
  );

  return {
    ...(first.state.status === "ready" ? first.state.value : NOT_SETTLED),
    margin: margin.state.status === "ready" ? margin.state.value : null,
    canViewCost,
  };
}
