"use client";

import { useRouter } from "next/navigation";
import { useEffect, type ReactNode } from "react";
import { DesktopUpdateBanner, WebUpdateBanner } from "@/features/app-update";
import { POSProvider } from "@/features/pos";
import { OfflineSyncProvider } from "@/shared/offline";
import { routes } from "@/shared/routes";
import { useAuth } from "@/shared/session";
import { AppHeader } from "./AppHeader";
import { FullScreenSpinner } from "./FullScreenSpinner";
import { Sidebar } from "./Sidebar";
import { SkipToContent } from "./SkipToContent";

const MAIN_ID = "conteudo";

// The signed-in area: waits for the session, sends a signed-out visitor to sign in, and frames
// every page. The counter's cart lives here so that it outlives the pages.
export function ErpLayout({ children }: { children: ReactNode }) {
  const { user, loading } = useAuth();
  const router = useRouter();

  useEffect(() => {
    if (!loading && user === null) router.replace(routes.login);
  }, [loading, user, router]);

  if (loading) return <FullScreenSpinner />;
  if (user === null) return null;
  return (
    <OfflineSyncProvider>
      <POSProvider>
        <div className="flex h-screen">
          <SkipToContent targetId={MAIN_ID} />
          <Sidebar />
          <div className="flex min-w-0 flex-1 flex-col">
            {/* At most one shows: the desktop one inside the shell, the web one in a browser. */}
            <DesktopUpdateBanner />
            <WebUpdateBanner />
            <AppHeader />
            {/* Positioned, so text kept for screen readers only (placed absolutely) stays inside
                the scrolling area instead of stretching the window. */}
            <main id={MAIN_ID} tabIndex={-1} className="relative flex-1 overflow-y-auto p-4 focus:outline-none lg:p-6">
              {children}
            </main>
          </div>
        </div>
      </POSProvider>
    </OfflineSyncProvider>
  );
}
