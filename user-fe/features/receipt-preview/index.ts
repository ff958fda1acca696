export { ReceiptPreviewPage } from "./components/ReceiptPreviewPage";
