// The sidebar's decisions: which entries a user sees, and which one is the current page.

import type { FeatureKey, PermissionKey } from "@/shared/store-context";
import type { NavChild, NavItem } from "./nav-items";

export interface NavAccess {
  hasFeature(key: FeatureKey): boolean;
  hasPermission(key: PermissionKey): boolean;
  isAdminOrManager: boolean;
  offlineSyncActive: boolean;
}

function passes(entry: NavItem | NavChild, access: NavAccess): boolean {
  if (entry.feature !== undefined && !access.hasFeature(entry.feature)) return false;
  if (entry.managerOnly === true && !access.isAdminOrManager) return false;
  if (entry.permission !== undefined && !access.hasPermission(entry.permission)) return false;
  return true;
}

// A group stays even when all its children are filtered out.
export function visibleNavItems(items: readonly NavItem[], access: NavAccess): NavItem[] {
  return items
    .filter((item) => passes(item, access))
    .filter((item) => item.offlineQueue !== true || access.isAdminOrManager || access.offlineSyncActive)
    .map((item) => (item.children ? { ...item, children: item.children.filter((child) => passes(child, access)) } : item));
}

function pathMatches(pathname: string, href: string): boolean {
  return pathname === href || pathname.startsWith(href + "/");
}

// The longest matching sibling wins: "/financeiro/nfe/view" is "NF-e (rascunhos)", not "Resumo".
export function currentChildHref(pathname: string, children: readonly NavChild[]): string | null {
  let best: string | null = null;
  for (const child of children) {
    if (pathMatches(pathname, child.href) && (best === null || child.href.length > best.length)) best = child.href;
  }
  return best;
}

export function isTopLevelCurrent(pathname: string, href: string): boolean {
  return pathname === href || (href !== "/dashboard" && pathname.startsWith(href));
}

export function isGroupCurrent(pathname: string, item: NavItem): boolean {
  return (item.children ?? []).some((child) => pathMatches(pathname, child.href));
}

// The export's paths end in "/"; the table's do not.
export function normalizePathname(pathname: string): string {
  return pathname.length > 1 ? pathname.replace(/\/+$/, "") : pathname;
}

export function isPosPath(pathname: string): boolean {
  return pathMatches(pathname, "/pos");
}
