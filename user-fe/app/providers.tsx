"use client";

import type { ReactNode } from "react";
import { AuthProvider } from "@/shared/session";

// The providers every page sits in, outermost first. Each layer's provider is added here as
// its feature lands.
export function Providers({ children }: { children: ReactNode }) {
  return <AuthProvider>{children}</AuthProvider>;
}
