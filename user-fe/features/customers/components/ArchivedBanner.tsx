import { Archive } from "lucide-react";
import { Button } from "@/ui";
import { CUSTOMER_TEXTS as T } from "../texts";

export interface ArchivedBannerProps {
  // The references of the deletion that just archived the customer, already described.
  references: string | null;
  canRestore: boolean;
  restoring: boolean;
  onRestore: () => void;
}

export function ArchivedBanner({ references, canRestore, restoring, onRestore }: ArchivedBannerProps) {
  return (
    <div role="status" className="flex flex-wrap items-center justify-between gap-3 rounded-md border border-status-pending bg-status-pending-bg px-4 py-3 text-sm text-status-pending">
      <p className="flex items-center gap-2">
        <Archive className="size-4 shrink-0" />
        <span>
          {T.archivedBanner}
          {references && T.archivedBannerHas + references + T.archivedBannerNotErased}
          {T.archivedBannerTail}
        </span>
      </p>
      {canRestore && (
        <Button size="sm" variant="secondary" disabled={restoring} onClick={onRestore}>
          {T.restore}
        </Button>
      )}
    </div>
  );
}
