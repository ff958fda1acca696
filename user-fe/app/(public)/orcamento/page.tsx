import { Suspense } from "react";
import { PublicQuotePage } from "@/features/quotes";

export default function Page() {
  return (
    <Suspense>
      <PublicQuotePage />
    </Suspense>
  );
}
