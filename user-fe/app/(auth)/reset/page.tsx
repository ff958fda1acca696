import { Suspense } from "react";
import { ResetPasswordPage } from "@/features/auth/components/ResetPasswordPage";

// The token arrives in the query, which a static page reads only in the browser.
export default function Page() {
  return (
    <Suspense>
      <ResetPasswordPage />
    </Suspense>
  );
}
