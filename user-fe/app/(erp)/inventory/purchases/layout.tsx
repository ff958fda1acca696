import type { ReactNode } from "react";
import { FeatureGate } from "@/shared/routes";
import { FEATURES } from "@/shared/store-context";

export default function Layout({ children }: { children: ReactNode }) {
  return <FeatureGate feature={FEATURES.FINANCE}>{children}</FeatureGate>;
}
