"use client";

import { PERMISSIONS, usePermissions } from "@/shared/store-context";

export interface CashAccess {
  canOperate: boolean;
  canView: boolean;
}

export function useCashAccess(): CashAccess {
  const { hasPermission } = usePermissions();
  return { canOperate: hasPermission(PERMISSIONS.CASH_REGISTER_OPERATE), canView: hasPermission(PERMISSIONS.CASH_REGISTER_VIEW) };
}
