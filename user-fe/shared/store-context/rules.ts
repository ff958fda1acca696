// The pure decisions of the store context, kept apart from React so they can be read as tables.

import type { UserRole } from "@/shared/api";
import { brandConstants } from "./brand";
import type { Branding, FeatureFlag, FeatureKey, PermissionKey, PermissionSetting } from "./records";

// A feature is off only when the store's list says so explicitly: while loading, with an empty
// list (nothing could be read) and for a key the list leaves out it counts as on.
export function featureEnabled(features: readonly FeatureFlag[], loading: boolean, key: FeatureKey): boolean {
  if (loading || features.length === 0) return true;
  return features.find((flag) => flag.featureKey === key)?.enabled ?? true;
}

// Permissions bind cashiers only, and fail closed: a cashier has none until the list says so.
export function permissionGranted(
  role: UserRole | null,
  permissions: readonly PermissionSetting[],
  key: PermissionKey,
): boolean {
  if (role === null) return false;
  if (role === "admin" || role === "manager") return true;
  return permissions.find((setting) => setting.permissionKey === key)?.enabled ?? false;
}

export function documentTitle(pageTitle: string | null, displayName: string): string {
  return [pageTitle?.trim() ?? "", displayName, brandConstants.productName].filter((part) => part !== "").join(" · ");
}

export const DEFAULT_BRANDING: Branding = {
  storeName: brandConstants.productName,
  tradeName: brandConstants.productName,
  displayName: "",
  primaryColor: null,
};

export function parseCachedBranding(text: string | null): Branding | null {
  if (text === null) return null;
  try {
    const value = JSON.parse(text) as Partial<Branding> | null;
    if (typeof value?.storeName !== "string") return null;
    return { ...DEFAULT_BRANDING, ...value } as Branding;
  } catch {
    return null;
  }
}
