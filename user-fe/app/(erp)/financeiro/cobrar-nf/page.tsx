import { Suspense } from "react";
// Imported from its own module: it uses finance, which itself uses billing.
import { InvoiceChargePage } from "@/features/billing/components/InvoiceChargePage";

export default function Page() {
  return (
    <Suspense>
      <InvoiceChargePage />
    </Suspense>
  );
}
