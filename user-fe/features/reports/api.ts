import { apiJson, buildQuery, type QueryValue } from "@/shared/api";

export interface SalesKpis {
  totalSales: number;
  totalRevenue: number;
  averageTicket: number;
  itemsSold: number;
  previous?: { totalSales: number; averageTicket: number; itemsSold: number; partial: boolean };
}

export type MarginGroupBy = "product" | "category" | "day";
type CardFeeSource = "rate" | "expense" | "mixed" | "none";

export interface MarginMeasures {
  revenue: number;
  cost: number;
  margin: number;
  marginPercent: number | null;
  cardFee: number;
  marginAfterFee: number;
  marginAfterFeePercent: number | null;
}

export interface MarginRow extends MarginMeasures {
  key: string;
  label: string;
  quantity: number;
}

export interface MarginWithoutCostRow {
  key: string;
  label: string;
  quantity: number;
  revenue: number;
}

export interface MarginReport {
  groupBy: MarginGroupBy;
  rows: MarginRow[];
  totals: MarginMeasures;
  withoutCost: { revenue: number; rows: MarginWithoutCostRow[] };
  revenue: number;
  financeEnabled: boolean;
  feeSource: CardFeeSource;
  previous?: { totals: { margin: number }; partial: boolean };
}

export interface HourlySales {
  hour: string;
  revenue: number;
}

export interface DailySales {
  date: string;
  revenue: number;
}

export interface PaymentShare {
  method: string;
  count: number;
  percentage: number;
  amount: number;
}

export interface TopProduct {
  product: { id: string; name: string };
  quantitySold: number;
  revenue: number;
}

export interface InventoryKpis {
  totalItems: number;
  totalValue: number;
  lowStockCount: number;
  categoriesCount: number;
}

export interface CategoryValue {
  category: string;
  itemCount: number;
  percentage: number;
  value: number;
}

export interface PeriodQuery {
  from?: string;
  to?: string;
  compare?: boolean;
}

// Empty values are left out of the query.
function query(params: Record<string, QueryValue>): string {
  return buildQuery(Object.fromEntries(Object.entries(params).filter(([, value]) => value !== "" && value !== false)));
}

export const reportsApi = {
  getSalesKpis: (period: PeriodQuery = {}) => apiJson<SalesKpis>("/reports/sales/kpis" + query({ ...period })),
  getMarginReport: (params: PeriodQuery & { groupBy?: MarginGroupBy }) => apiJson<MarginReport>("/reports/margin" + query({ ...params })),
  getDailySales: () => apiJson<DailySales[]>("/reports/sales/daily"),
  getHourlySales: () => apiJson<HourlySales[]>("/reports/sales/hourly"),
  getPaymentBreakdown: () => apiJson<PaymentShare[]>("/reports/sales/payment-breakdown"),
  getTopProducts: () => apiJson<TopProduct[]>("/reports/sales/top-products"),
  getInventoryKpis: () => apiJson<InventoryKpis>("/reports/inventory/kpis"),
  getInventoryByCategory: () => apiJson<CategoryValue[]>("/reports/inventory/by-category"),
};
