"use client";

import { useAuth } from "@/shared/session";

export interface CashAccess {
  canOperate: boolean;
  canView: boolean;
}

// Placeholder until the store's permission switches reach this branch: admins and managers hold
// every permission; cashiers are refused here rather than trusted.
export function useCashAccess(): CashAccess {
  const { isAdminOrManager } = useAuth();
  return { canOperate: isAdminOrManager, canView: isAdminOrManager };
}
