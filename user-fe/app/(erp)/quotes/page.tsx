import { Suspense } from "react";
import { QuoteListPage } from "@/features/quotes";

export default function Page() {
  return (
    <Suspense>
      <QuoteListPage />
    </Suspense>
  );
}
