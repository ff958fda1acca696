import { Suspense } from "react";
import { EditQuotePage } from "@/features/quotes/components/EditQuotePage";

export default function Page() {
  return (
    <Suspense>
      <EditQuotePage />
    </Suspense>
  );
}
