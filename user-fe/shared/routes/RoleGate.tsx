"use client";

import { Lock } from "lucide-react";
import type { ReactNode } from "react";
import type { UserRole } from "@/shared/api";
import { useAuth } from "@/shared/session";
import { GateNotice } from "./GateNotice";
import { ROUTE_TEXTS as T } from "./texts";

export const MANAGER_ROLES: readonly UserRole[] = ["admin", "manager"];

export function RoleGate({ roles, message, children }: { roles: readonly UserRole[]; message?: string; children: ReactNode }) {
  const { user, loading } = useAuth();
  if (loading) return null;
  if (user !== null && roles.includes(user.role)) return <>{children}</>;
  return <GateNotice icon={<Lock aria-hidden="true" />} title={message ?? T.restricted} hint={T.restrictedHint} />;
}
