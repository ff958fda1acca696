import { ManualStockEntryPage } from "@/features/inventory";

export default function Page() {
  return <ManualStockEntryPage />;
}
