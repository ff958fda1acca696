"use client";

import type { ReactNode } from "react";
import { offlineDeviceHooks } from "@/shared/offline/device-hooks";
import { readOfflineStoreConfig } from "@/shared/offline/offline-config-reader";
import { ConnectivityForKit } from "@/shared/connectivity";
import { PlatformBoot } from "@/shared/platform";
import { PrintProvider } from "@/shared/printing/provider";
import { AuthProvider } from "@/shared/session";
import { BrandingProvider, FeaturesProvider, PageTitleProvider, PermissionsProvider, ToastProvider } from "@/shared/store-context";

// The providers every page sits in, outermost first: browser printing around everything (its job
// is printed alone, beside the rest of the body); notices above the session, so that signing out
// never drops one; the connection's state handed to the kit; the store's branding, title,
// permissions and features under the session, since they all depend on who is signed in. On a
// computer that sells offline, the session signs known operators in without the server and the
// features and permissions fall back on the offline copy.
export function Providers({ children }: { children: ReactNode }) {
  return (
    <PrintProvider>
      <ToastProvider>
        <ConnectivityForKit>
          <div id="app-root" className="h-full">
            <PlatformBoot />
            <AuthProvider deviceHooks={offlineDeviceHooks}>
              <BrandingProvider>
                <PageTitleProvider>
                  <PermissionsProvider readOfflineConfig={readOfflineStoreConfig}>
                    <FeaturesProvider readOfflineConfig={readOfflineStoreConfig}>{children}</FeaturesProvider>
                  </PermissionsProvider>
                </PageTitleProvider>
              </BrandingProvider>
            </AuthProvider>
          </div>
        </ConnectivityForKit>
      </ToastProvider>
    </PrintProvider>
  );
}
