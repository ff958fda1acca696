import { Suspense } from "react";
import { RecurrencesPage } from "@/features/finance/components/RecurrencesPage";

export default function Page() {
  return (
    <Suspense>
      <RecurrencesPage />
    </Suspense>
  );
}
