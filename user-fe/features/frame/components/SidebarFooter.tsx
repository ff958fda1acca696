"use client";

import Link from "next/link";
import { LogOut } from "lucide-react";
import { devToolsEnabled } from "@/shared/config";
import { cn } from "@/shared/format";
import { platform } from "@/shared/platform";
import { routes } from "@/shared/routes";
import { useAuth } from "@/shared/session";
import { BrandLink } from "@/shared/store-context";
import { Avatar, useLatestLoad } from "@/ui";
import { FRAME_TEXTS as T } from "../texts";

// Only the shell answers a version; the browser build shows none.
function useAppVersion(): string | null {
  const { state } = useLatestLoad("version", () => platform.appVersion(), { delay: "now" });
  return state.status === "ready" ? state.value : null;
}

export function SidebarFooter({ collapsed, onNavigate }: { collapsed: boolean; onNavigate?: () => void }) {
  const { user, logout } = useAuth();
  const version = useAppVersion();
  if (user === null) return null;
  return (
    <div className="border-t border-border p-3 text-xs">
      <div
        data-testid="signed-in"
        className={cn("flex items-center gap-2", collapsed && "justify-center")}
        title={collapsed ? `${user.name} · ${user.email}` : undefined}
      >
        <Avatar name={user.name} size="sm" tone="neutral" />
        <div className={cn("min-w-0 flex-1", collapsed && "sr-only")}>
          <div className="truncate font-medium text-foreground">{user.name}</div>
          <div className="truncate text-muted">{user.email}</div>
        </div>
      </div>
      <button
        type="button"
        onClick={logout}
        title={collapsed ? T.signOut : undefined}
        className={cn(
          "mt-2 flex w-full cursor-pointer items-center gap-2 rounded-md px-2 py-1.5 text-muted hover:bg-surface-2 hover:text-foreground",
          collapsed && "justify-center",
        )}
      >
        <LogOut aria-hidden="true" className="size-4" />
        <span className={cn(collapsed && "sr-only")}>{T.signOut}</span>
      </button>
      {!collapsed && (
        <div className="mt-2 px-2 text-muted">
          <BrandLink short />
          {version !== null && <span> · v{version}</span>}
        </div>
      )}
      {!collapsed && devToolsEnabled && (
        <Link href={routes.debugReceipt} onClick={onNavigate} className="mt-1 block px-2 text-muted hover:underline">
          {T.printerTest}
        </Link>
      )}
    </div>
  );
}
