export {
  purchasesApi,
  type Supplier,
  type Purchase,
  type PurchaseRequest,
  type PurchaseListQuery,
  type SupplierListQuery,
  type SupplierBody,
} from "./api";
export { PURCHASE_TEXTS } from "./texts";
export { PurchasesPage } from "./components/PurchasesPage";
export { NewPurchasePage } from "./components/NewPurchasePage";
