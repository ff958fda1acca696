export { KpiCard, type KpiCardProps } from "./components/KpiCard";
export { BarChart, type BarChartProps } from "./components/BarChart";
export { DashboardPage } from "./components/DashboardPage";
export { reportsApi } from "./api";
export type * from "./api";
export { formatPercent, compareDelta, type Delta } from "./rules";
export { VendasTab } from "./components/VendasTab";
export { EstoqueTab } from "./components/EstoqueTab";
export { REPORT_SUBTITLES } from "./texts";
