import { Suspense } from "react";
import { StockCountPage } from "@/features/stock-counts";

export default function Page() {
  return (
    <Suspense>
      <StockCountPage />
    </Suspense>
  );
}
