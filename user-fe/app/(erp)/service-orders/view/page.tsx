import { Suspense } from "react";
import { ServiceOrderDetailPage } from "@/features/service-orders";

export default function Page() {
  return (
    <Suspense>
      <ServiceOrderDetailPage />
    </Suspense>
  );
}
