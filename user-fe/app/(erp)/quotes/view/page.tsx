import { Suspense } from "react";
import { QuoteDetailPage } from "@/features/quotes";

export default function Page() {
  return (
    <Suspense>
      <QuoteDetailPage />
    </Suspense>
  );
}
