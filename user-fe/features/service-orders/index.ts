export { serviceOrdersApi } from "./api";
export * from "./records";
export { ServiceOrderListPage } from "./components/ServiceOrderListPage";
export { ServiceOrderDetailPage } from "./components/ServiceOrderDetailPage";
export { ServiceOrderMarginReportPage } from "./components/ServiceOrderMarginReportPage";
