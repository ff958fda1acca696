import { Suspense } from "react";
import { NfeDraftPage } from "@/features/nfe-drafts";

export default function Page() {
  return (
    <Suspense>
      <NfeDraftPage />
    </Suspense>
  );
}
