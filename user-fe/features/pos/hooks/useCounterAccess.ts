"use client";

import { usePermissions, type PermissionKey } from "@/shared/store-context";

export type CounterPermission = Extract<PermissionKey, "apply_discount" | "cancel_sale" | "cash_register_operate" | "cash_register_view" | "change_seller">;

export function useCounterAccess(): (permission: CounterPermission) => boolean {
  return usePermissions().hasPermission;
}
