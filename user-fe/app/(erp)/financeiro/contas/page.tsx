import { Suspense } from "react";
import { FinanceAccountsPage } from "@/features/finance/accounts/components/FinanceAccountsPage";

export default function Page() {
  return (
    <Suspense>
      <FinanceAccountsPage />
    </Suspense>
  );
}
