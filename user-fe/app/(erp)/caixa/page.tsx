import { Suspense } from "react";
import { CashRegisterListPage } from "@/features/cash-register";

export default function CashRegisterPage() {
  return (
    <Suspense>
      <CashRegisterListPage />
    </Suspense>
  );
}
