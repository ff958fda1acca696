"use client";

import Link from "next/link";
import { usePathname } from "next/navigation";
import { ChevronDown, PanelLeftClose, PanelLeftOpen } from "lucide-react";
import { useEffect, useMemo, useRef, useState } from "react";
import { cn } from "@/shared/format";
import { useOfflineSync } from "@/shared/offline";
import { useAuth } from "@/shared/session";
import { BrandIcon, useBranding, useFeatures, usePermissions } from "@/shared/store-context";
import { navItems, type NavItem } from "../nav-items";
import { currentChildHref, isGroupCurrent, isPosPath, isTopLevelCurrent, normalizePathname, visibleNavItems } from "../rules";
import { useStoredCollapsed, writeStoredCollapsed } from "../sidebar-collapse";
import { FRAME_TEXTS as T } from "../texts";
import { SidebarFooter } from "./SidebarFooter";

export interface SidebarProps {
  variant?: "fixed" | "drawer";
  onNavigate?: () => void;
}

interface FloatingMenu {
  label: string;
  top: number;
  left: number;
}

const itemClass = (current: boolean, collapsed: boolean) =>
  cn(
    "flex w-full cursor-pointer items-center gap-3 rounded-md px-3 py-2 text-sm transition-colors",
    current ? "bg-primary-soft font-medium text-primary-soft-fg" : "text-foreground hover:bg-surface-2",
    collapsed && "justify-center px-0",
  );

const childClass = (current: boolean) =>
  cn(
    "block rounded-md px-3 py-1.5 text-sm transition-colors",
    current ? "bg-primary-soft font-medium text-primary-soft-fg" : "text-muted hover:bg-surface-2 hover:text-foreground",
  );

export function Sidebar({ variant = "fixed", onNavigate }: SidebarProps) {
  const pathname = normalizePathname(usePathname() ?? "/");
  const { isAdminOrManager } = useAuth();
  const { hasFeature } = useFeatures();
  const { hasPermission } = usePermissions();
  const { active: offlineSyncActive } = useOfflineSync();
  const branding = useBranding();
  const stored = useStoredCollapsed();

  // On the counter the sidebar starts collapsed; expanding it there lasts until the path changes.
  const [posExpanded, setPosExpanded] = useState(false);
  const [floating, setFloating] = useState<FloatingMenu | null>(null);
  const [seenPath, setSeenPath] = useState(pathname);
  if (seenPath !== pathname) {
    setSeenPath(pathname);
    setPosExpanded(false);
    setFloating(null);
  }
  const onPos = isPosPath(pathname);
  const collapsed = variant === "fixed" && (onPos ? !posExpanded : stored);

  const items = useMemo(
    () => visibleNavItems(navItems, { hasFeature, hasPermission, isAdminOrManager, offlineSyncActive }),
    [hasFeature, hasPermission, isAdminOrManager, offlineSyncActive],
  );
  // Groups start open exactly when the first page shown lies in them.
  const [openGroups, setOpenGroups] = useState<ReadonlySet<string>>(
    () => new Set(navItems.filter((item) => isGroupCurrent(pathname, item)).map((item) => item.label)),
  );

  const asideRef = useRef<HTMLElement>(null);
  useEffect(() => {
    if (floating === null) return;
    const onMouseDown = (event: MouseEvent) => {
      if (!asideRef.current?.contains(event.target as Node)) setFloating(null);
    };
    const onKey = (event: KeyboardEvent) => event.key === "Escape" && setFloating(null);
    document.addEventListener("mousedown", onMouseDown);
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("mousedown", onMouseDown);
      document.removeEventListener("keydown", onKey);
    };
  }, [floating]);

  const followed = () => {
    setFloating(null);
    onNavigate?.();
  };

  const toggleGroup = (item: NavItem, button: HTMLButtonElement) => {
    if (collapsed) {
      const rect = button.getBoundingClientRect();
      setFloating((open) => (open?.label === item.label ? null : { label: item.label, top: rect.top, left: rect.right + 8 }));
      return;
    }
    setOpenGroups((open) => {
      const next = new Set(open);
      if (next.has(item.label)) next.delete(item.label);
      else next.add(item.label);
      return next;
    });
  };

  const toggleCollapsed = () => {
    if (onPos) setPosExpanded((expanded) => !expanded);
    else writeStoredCollapsed(!stored);
  };

  const floatingItem = floating === null ? null : items.find((item) => item.label === floating.label);

  return (
    <aside
      ref={asideRef}
      data-collapsed={collapsed ? "true" : "false"}
      className={cn(
        "flex h-full shrink-0 flex-col border-r border-border bg-surface transition-[width]",
        collapsed ? "w-16" : "w-[232px]",
        variant === "fixed" && "hidden lg:flex",
      )}
    >
      <div className={cn("flex items-center gap-3 border-b border-border px-4 py-4", collapsed && "justify-center px-0")}>
        <span title={collapsed ? branding.storeName : undefined}>
          <BrandIcon />
        </span>
        {!collapsed && (
          <div className="min-w-0">
            <div className="truncate text-sm font-semibold text-foreground" data-testid="store-name">{branding.storeName}</div>
            <div className="truncate text-xs text-muted">{branding.tradeName}</div>
          </div>
        )}
      </div>

      <nav aria-label={T.mainMenu} className="thin-scrollbar flex-1 overflow-y-auto p-2">
        <ul className="flex flex-col gap-0.5">
          {items.map((item) => {
            const Icon = item.icon;
            if (item.href !== undefined) {
              const current = isTopLevelCurrent(pathname, item.href);
              return (
                <li key={item.label}>
                  <Link
                    href={item.href}
                    onClick={followed}
                    aria-current={current ? "page" : undefined}
                    title={collapsed ? item.label : undefined}
                    className={itemClass(current, collapsed)}
                  >
                    {Icon && <Icon aria-hidden="true" className="size-4 shrink-0" />}
                    <span className={cn(collapsed && "sr-only")}>{item.label}</span>
                  </Link>
                </li>
              );
            }
            const children = item.children ?? [];
            const currentHref = currentChildHref(pathname, children);
            const open = openGroups.has(item.label);
            return (
              <li key={item.label}>
                <button
                  type="button"
                  aria-expanded={collapsed ? floating?.label === item.label : open}
                  data-current={isGroupCurrent(pathname, item) ? "true" : undefined}
                  title={collapsed ? item.label : undefined}
                  onClick={(event) => toggleGroup(item, event.currentTarget)}
                  className={itemClass(isGroupCurrent(pathname, item), collapsed)}
                >
                  {Icon && <Icon aria-hidden="true" className="size-4 shrink-0" />}
                  <span className={cn("flex-1 text-left", collapsed && "sr-only")}>{item.label}</span>
                  {!collapsed && <ChevronDown aria-hidden="true" className={cn("size-4 transition-transform", open && "rotate-180")} />}
                </button>
                {!collapsed && open && (
                  <ul className="mt-0.5 ml-7 flex flex-col gap-0.5">
                    {children.map((child) => (
                      <li key={child.href}>
                        <Link
                          href={child.href}
                          onClick={followed}
                          aria-current={child.href === currentHref ? "page" : undefined}
                          className={childClass(child.href === currentHref)}
                        >
                          {child.label}
                        </Link>
                      </li>
                    ))}
                  </ul>
                )}
              </li>
            );
          })}
        </ul>
      </nav>

      {floating !== null && floatingItem && (
        <div
          role="menu"
          aria-label={floatingItem.label}
          style={{ top: floating.top, left: floating.left }}
          className="fixed z-50 min-w-48 rounded-md border border-border bg-surface p-2 shadow-lg"
        >
          <div className="px-3 py-1 text-xs font-semibold text-muted">{floatingItem.label}</div>
          {(floatingItem.children ?? []).map((child) => {
            const current = child.href === currentChildHref(pathname, floatingItem.children ?? []);
            return (
              <Link
                key={child.href}
                role="menuitem"
                href={child.href}
                onClick={followed}
                aria-current={current ? "page" : undefined}
                className={childClass(current)}
              >
                {child.label}
              </Link>
            );
          })}
        </div>
      )}

      <SidebarFooter collapsed={collapsed} onNavigate={followed} />

      {variant === "fixed" && (
        <button
          type="button"
          onClick={toggleCollapsed}
          aria-label={collapsed ? T.expand : T.collapse}
          title={collapsed ? T.expand : undefined}
          className={cn(
            "flex cursor-pointer items-center gap-2 border-t border-border px-4 py-3 text-xs text-muted hover:bg-surface-2 hover:text-foreground",
            collapsed && "justify-center px-0",
          )}
        >
          {collapsed ? <PanelLeftOpen aria-hidden="true" className="size-4" /> : <PanelLeftClose aria-hidden="true" className="size-4" />}
          {!collapsed && <span>{T.collapse}</span>}
        </button>
      )}
    </aside>
  );
}
