export {
  stockCountsApi,
  StockCountStatus,
  UnitDecision,
  type StockCount,
  type StockCountRead,
  type StockCountPreview,
  type StockCountPreviewLine,
  type StockCountPreviewUnit,
  type StockCountApplyRequest,
  type StockCountApplyResult,
} from "./api";
export { STOCK_COUNT_TEXTS } from "./texts";
export { StockCountsPage } from "./components/StockCountsPage";
export { StockCountPage } from "./components/StockCountPage";
