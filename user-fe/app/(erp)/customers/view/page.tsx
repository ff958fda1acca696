import { Suspense } from "react";
import { CustomerDetailPage } from "@/features/customers";

export default function Page() {
  return (
    <Suspense>
      <CustomerDetailPage />
    </Suspense>
  );
}
