export { purchasesApi, type Supplier } from "./api";
export { PurchasesPage } from "./components/PurchasesPage";
export { NewPurchasePage } from "./components/NewPurchasePage";
