import type { ReactNode } from "react";
import { FeatureGate, MANAGER_ROLES, RoleGate } from "@/shared/routes";
import { FEATURES } from "@/shared/store-context";

export default function Layout({ children }: { children: ReactNode }) {
  return (
    <FeatureGate feature={FEATURES.NFE_55}>
      <RoleGate roles={MANAGER_ROLES}>{children}</RoleGate>
    </FeatureGate>
  );
}
