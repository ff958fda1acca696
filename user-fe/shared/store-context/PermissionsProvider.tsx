"use client";

import { createContext, useCallback, useContext, useMemo, type ReactNode } from "react";
import { apiJson } from "@/shared/api";
import { useAuth } from "@/shared/session";
import { withOfflineConfigFallback, type OfflineConfigReader } from "./offline-config";
import type { PermissionKey, PermissionSetting } from "./records";
import { permissionGranted } from "./rules";
import { useUserScopedList } from "./use-user-scoped-list";

export const PERMISSIONS_PATH = "/settings/permissions";

export interface PermissionsContextValue {
  permissions: PermissionSetting[];
  loading: boolean;
  hasPermission(key: PermissionKey): boolean;
}

const PermissionsContext = createContext<PermissionsContextValue | null>(null);

export function PermissionsProvider({ children, readOfflineConfig }: { children: ReactNode; readOfflineConfig?: OfflineConfigReader }) {
  const { user } = useAuth();
  const { list: permissions, loading } = useUserScopedList<PermissionSetting>((early) =>
    withOfflineConfigFallback(() => apiJson<PermissionSetting[]>(PERMISSIONS_PATH), (config) => config.permissions, readOfflineConfig, early),
  );
  const role = user?.role ?? null;
  // While the list loads it is empty, so a cashier holds nothing yet.
  const hasPermission = useCallback((key: PermissionKey) => permissionGranted(role, permissions, key), [role, permissions]);
  const value = useMemo(() => ({ permissions, loading, hasPermission }), [permissions, loading, hasPermission]);
  return <PermissionsContext.Provider value={value}>{children}</PermissionsContext.Provider>;
}

export function usePermissions(): PermissionsContextValue {
  const value = useContext(PermissionsContext);
  if (value === null) throw new Error("usePermissions must be used inside PermissionsProvider");
  return value;
}
