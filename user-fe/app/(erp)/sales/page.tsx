import { Suspense } from "react";
import { SalesListPage } from "@/features/sales";

export default function Page() {
  return (
    <Suspense>
      <SalesListPage />
    </Suspense>
  );
}
