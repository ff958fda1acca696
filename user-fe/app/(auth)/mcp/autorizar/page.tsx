import { Suspense } from "react";
import { AuthShell } from "@/features/auth/components/AuthShell";
import { McpConsentPage } from "@/features/settings";

export default function Page() {
  return (
    <AuthShell>
      <Suspense>
        <McpConsentPage />
      </Suspense>
    </AuthShell>
  );
}
