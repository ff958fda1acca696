import type { ReactNode } from "react";
import { FeatureGate, MANAGER_ROLES, RoleGate, ROUTE_TEXTS } from "@/shared/routes";
import { FEATURES } from "@/shared/store-context";

// The feature test is outside the role test: a store without finance says so to everyone.
export default function Layout({ children }: { children: ReactNode }) {
  return (
    <FeatureGate feature={FEATURES.FINANCE}>
      <RoleGate roles={MANAGER_ROLES} message={ROUTE_TEXTS.financeRestricted}>
        {children}
      </RoleGate>
    </FeatureGate>
  );
}
