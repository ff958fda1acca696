"use client";

import { Download } from "lucide-react";
import { useEffect, useState } from "react";
import { usePOS } from "@/features/pos";
import { useOnReconnect } from "@/shared/connectivity";
import { useOfflineSync } from "@/shared/offline";
import { getPlatformKind } from "@/shared/platform";
import { Button } from "@/ui";
import { useAppUpdate } from "../hooks/use-app-update";
import { desktopBannerText } from "../rules";
import { CHECK_INTERVAL_MS, FIRST_CHECK_DELAY_MS, UPDATE_TEXTS } from "../texts";
import { UpdateStrip } from "./UpdateStrip";

export interface UpdateBannerProps {
  // Items in the counter's cart: an update never interrupts a sale.
  cartItemCount: number;
}

// Inside the shell: finds and downloads a new version in the background and offers to install it
// between sales, once this computer's queue is empty.
export function DesktopUpdateBanner() {
  return <DesktopUpdateBannerView cartItemCount={usePOS().itemCount} />;
}

export function DesktopUpdateBannerView({ cartItemCount }: UpdateBannerProps) {
  // Before hydration the page counts as not being in the shell.
  const [desktop, setDesktop] = useState(false);
  useEffect(() => setDesktop(getPlatformKind() === "desktop"), []);
  return desktop ? <DesktopUpdates cartItemCount={cartItemCount} /> : null;
}

function DesktopUpdates({ cartItemCount }: UpdateBannerProps) {
  const update = useAppUpdate();
  const { queue } = useOfflineSync();
  const { fetchUpdate } = update;

  useEffect(() => {
    const first = setTimeout(() => void fetchUpdate(), FIRST_CHECK_DELAY_MS);
    const again = setInterval(() => void fetchUpdate(), CHECK_INTERVAL_MS);
    return () => {
      clearTimeout(first);
      clearInterval(again);
    };
  }, [fetchUpdate]);
  useOnReconnect(update.downloaded ? null : () => void fetchUpdate());

  if (!update.downloaded || update.update === null || cartItemCount > 0) return null;
  const pending = queue.pending;
  return (
    <UpdateStrip
      icon={<Download className="size-4" />}
      action={
        update.phase === "installing" ? undefined : (
          <Button size="sm" disabled={pending > 0} onClick={() => void update.install()}>
            {UPDATE_TEXTS.updateNow}
          </Button>
        )
      }
    >
      {desktopBannerText(update.phase, update.update.version, pending, update.error)}
    </UpdateStrip>
  );
}
