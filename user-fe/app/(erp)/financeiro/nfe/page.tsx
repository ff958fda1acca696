import { Suspense } from "react";
import { NfeDraftListPage } from "@/features/nfe-drafts";

export default function Page() {
  return (
    <Suspense>
      <NfeDraftListPage />
    </Suspense>
  );
}
