import { Suspense } from "react";
import { SyncPage } from "@/features/sync";

export default function Page() {
  return (
    <Suspense>
      <SyncPage />
    </Suspense>
  );
}
