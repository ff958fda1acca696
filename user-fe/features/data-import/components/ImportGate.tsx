import type { ReactNode } from "react";
import { MANAGER_ROLES, RoleGate, ROUTE_TEXTS } from "@/shared/routes";

export function ImportGate({ children }: { children: ReactNode }) {
  return (
    <RoleGate roles={MANAGER_ROLES} message={ROUTE_TEXTS.importRestricted}>
      {children}
    </RoleGate>
  );
}
