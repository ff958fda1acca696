import { Suspense } from "react";
import { ServiceOrderMarginReportPage } from "@/features/service-orders";

export default function Page() {
  return (
    <Suspense>
      <ServiceOrderMarginReportPage />
    </Suspense>
  );
}
