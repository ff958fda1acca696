import { Suspense } from "react";
import { PurchasesPage } from "@/features/purchases";

export default function Page() {
  return (
    <Suspense>
      <PurchasesPage />
    </Suspense>
  );
}
