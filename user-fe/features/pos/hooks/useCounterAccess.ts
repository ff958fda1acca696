"use client";

import { useAuth } from "@/shared/session";

export type CounterPermission = "apply_discount" | "cancel_sale" | "cash_register_operate" | "cash_register_view" | "change_seller";

// Placeholder until the store's permission switches reach this branch: admins and managers hold
// every permission; a cashier is refused rather than trusted.
export function useCounterAccess(): (permission: CounterPermission) => boolean {
  const { isAdminOrManager } = useAuth();
  return () => isAdminOrManager;
}
