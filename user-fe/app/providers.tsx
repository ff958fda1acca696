"use client";

import type { ReactNode } from "react";
import { PlatformBoot } from "@/shared/platform";
import { PrintProvider } from "@/shared/printing/provider";
import { AuthProvider } from "@/shared/session";
import { BrandingProvider, FeaturesProvider, PageTitleProvider, PermissionsProvider, ToastProvider } from "@/shared/store-context";

// The providers every page sits in, outermost first: browser printing around everything (its job
// is printed alone, beside the rest of the body); notices above the session, so that signing out
// never drops one; the store's branding, title, permissions and features under it, since they all
// depend on who is signed in.
export function Providers({ children }: { children: ReactNode }) {
  return (
    <PrintProvider>
      <ToastProvider>
        <div id="app-root" className="h-full">
          <PlatformBoot />
          <AuthProvider>
            <BrandingProvider>
              <PageTitleProvider>
                <PermissionsProvider>
                  <FeaturesProvider>{children}</FeaturesProvider>
                </PermissionsProvider>
              </PageTitleProvider>
            </BrandingProvider>
          </AuthProvider>
        </div>
      </ToastProvider>
    </PrintProvider>
  );
}
