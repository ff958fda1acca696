import { Suspense } from "react";
import { StockCountsPage } from "@/features/stock-counts";

export default function Page() {
  return (
    <Suspense>
      <StockCountsPage />
    </Suspense>
  );
}
