"use client";

import Link from "next/link";
import { cn } from "@/shared/format";
import { useOfflineSync } from "@/shared/offline";
import { routes } from "@/shared/routes";
import { FRAME_TEXTS as T } from "../texts";

export function SyncQueueBadge() {
  const { active, queue } = useOfflineSync();
  if (!active || (queue.pending === 0 && queue.rejected === 0)) return null;
  // Refused sales need someone's attention; they outrank the ones merely waiting.
  const rejected = queue.rejected > 0;
  return (
    <Link
      href={routes.sync}
      title={rejected ? T.rejectedTip : T.queuedTip}
      className={cn(
        "inline-flex items-center rounded-full px-3 py-1 text-xs font-medium",
        rejected ? "bg-status-rejected-bg text-status-rejected" : "bg-status-pending-bg text-status-pending",
      )}
    >
      {rejected ? `${queue.rejected} ${queue.rejected === 1 ? T.rejectedOne : T.rejectedMany}` : `${queue.pending} ${T.queued}`}
    </Link>
  );
}
