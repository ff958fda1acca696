export { customersApi, type CustomerAssetBody } from "./api";
export type * from "@/shared/records/customer";
export { assetLabel } from "./rules";
export { useCustomerSearch, type CustomerSearch } from "./hooks/useCustomerSearch";
export { AssetForm } from "./components/AssetForm";
export { CustomerListPage } from "./components/CustomerListPage";
export { NewCustomerPage } from "./components/NewCustomerPage";
export { CustomerDetailPage } from "./components/CustomerDetailPage";
