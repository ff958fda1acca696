import { Suspense } from "react";
import { ComplementaryBillingPage } from "@/features/complementary-billing/components/ComplementaryBillingPage";

export default function Page() {
  return (
    <Suspense>
      <ComplementaryBillingPage />
    </Suspense>
  );
}
