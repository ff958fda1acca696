import { Suspense } from "react";
import { ImportPage } from "@/features/data-import";

export default function Page() {
  return (
    <Suspense>
      <ImportPage />
    </Suspense>
  );
}
