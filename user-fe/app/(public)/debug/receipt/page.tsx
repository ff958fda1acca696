import { ReceiptPreviewPage } from "@/features/receipt-preview";

export default function Page() {
  return <ReceiptPreviewPage />;
}
