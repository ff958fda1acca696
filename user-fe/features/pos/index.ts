export { POSProvider, usePOS, type POSContextValue } from "./POSProvider";
export { PointOfSalePage } from "./components/PointOfSalePage";
export { PosErrorPage } from "./components/PosErrorPage";
export { SellerSelect } from "./components/SellerSelect";
export { sellerDiscountLimit, exceedsDiscountLimit } from "./rules";
export type { CartItem, CartState } from "./cart";
export { useReceiptCompany, companyDocument, type ReceiptCompany } from "./hooks/useReceiptCompany";
