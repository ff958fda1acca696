export { StockCountsPage } from "./components/StockCountsPage";
export { StockCountPage } from "./components/StockCountPage";
