export { KpiCard, type KpiCardProps } from "./components/KpiCard";
