import { Suspense } from "react";
import { ServiceOrderListPage } from "@/features/service-orders";

export default function Page() {
  return (
    <Suspense>
      <ServiceOrderListPage />
    </Suspense>
  );
}
