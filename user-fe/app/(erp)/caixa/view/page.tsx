import { Suspense } from "react";
import { CashSessionDetailPage } from "@/features/cash-register";

export default function CashSessionPage() {
  return (
    <Suspense>
      <CashSessionDetailPage />
    </Suspense>
  );
}
