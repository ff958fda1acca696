export { POSProvider, usePOS } from "./POSProvider";
// The counter's pages are imported by their routes from their own modules: the signed-in frame
// imports this index for the cart, and through it every page would load the whole counter.
export { SellerSelect } from "./components/SellerSelect";
export { sellerDiscountLimit, exceedsDiscountLimit } from "./rules";
