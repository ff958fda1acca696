import { Suspense } from "react";
import { OrderInvoicePage } from "@/features/bling-invoices";

export default function Page() {
  return (
    <Suspense>
      <OrderInvoicePage />
    </Suspense>
  );
}
