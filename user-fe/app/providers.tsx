"use client";

import type { ReactNode } from "react";
import { offlineDeviceHooks } from "@/shared/offline/device-hooks";
import { AuthProvider } from "@/shared/session";

// The providers every page sits in, outermost first. Each layer's provider is added here as
// its feature lands.
export function Providers({ children }: { children: ReactNode }) {
  return <AuthProvider deviceHooks={offlineDeviceHooks}>{children}</AuthProvider>;
}
