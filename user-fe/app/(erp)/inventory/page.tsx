import { Suspense } from "react";
import { InventoryMovementsPage } from "@/features/inventory";

export default function Page() {
  return (
    <Suspense>
      <InventoryMovementsPage />
    </Suspense>
  );
}
