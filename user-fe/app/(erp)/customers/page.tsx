import { Suspense } from "react";
import { CustomerListPage } from "@/features/customers";

export default function Page() {
  return (
    <Suspense>
      <CustomerListPage />
    </Suspense>
  );
}
