import type { ReactNode } from "react";
import { MANAGER_ROLES, RoleGate, ROUTE_TEXTS } from "@/shared/routes";

export default function Layout({ children }: { children: ReactNode }) {
  return (
    <RoleGate roles={MANAGER_ROLES} message={ROUTE_TEXTS.importRestricted}>
      {children}
    </RoleGate>
  );
}
