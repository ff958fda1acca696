export { KpiCard } from "./components/KpiCard";
export { DashboardPage } from "./components/DashboardPage";
export type * from "./api";
export { VendasTab } from "./components/VendasTab";
export { EstoqueTab } from "./components/EstoqueTab";
export { REPORT_SUBTITLES } from "./texts";
export { MargemTab } from "./components/MargemTab";
export { ComissoesTab } from "./components/ComissoesTab";
