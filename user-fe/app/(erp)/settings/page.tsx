import { Suspense } from "react";
import { SettingsPage } from "@/features/settings";

export default function Page() {
  return (
    <Suspense>
      <SettingsPage />
    </Suspense>
  );
}
