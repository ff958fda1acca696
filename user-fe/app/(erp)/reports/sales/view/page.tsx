import { Suspense } from "react";
import { SaleDetailPage } from "@/features/sales";

export default function Page() {
  return (
    <Suspense>
      <SaleDetailPage />
    </Suspense>
  );
}
