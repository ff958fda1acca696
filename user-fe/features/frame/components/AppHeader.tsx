"use client";

import { Menu } from "lucide-react";
import { useCallback, useState } from "react";
import { useAuth } from "@/shared/session";
import { Avatar } from "@/ui";
import { FRAME_TEXTS as T } from "../texts";
import { ConnectivityBadge } from "./ConnectivityBadge";
import { NavDrawer } from "./NavDrawer";
import { OfflineSessionBadge } from "./OfflineSessionBadge";
import { SyncQueueBadge } from "./SyncQueueBadge";

export function AppHeader() {
  const { user } = useAuth();
  const [drawerOpen, setDrawerOpen] = useState(false);
  const closeDrawer = useCallback(() => setDrawerOpen(false), []);
  return (
    <header className="flex h-14 shrink-0 items-center gap-3 border-b border-border bg-surface px-4">
      <button
        type="button"
        aria-label={T.openMenu}
        onClick={() => setDrawerOpen(true)}
        className="cursor-pointer rounded-md p-2 text-foreground hover:bg-surface-2 lg:hidden"
      >
        <Menu aria-hidden="true" className="size-5" />
      </button>
      <div className="ml-auto flex items-center gap-2">
        <OfflineSessionBadge />
        <SyncQueueBadge />
        <ConnectivityBadge />
        {user !== null && <Avatar name={user.name} size="sm" tone="primary" />}
      </div>
      <NavDrawer open={drawerOpen} onClose={closeDrawer} />
    </header>
  );
}
