"use client";

import { WifiOff } from "lucide-react";
import { probeNow, useConnectivity } from "@/shared/connectivity";
import { FRAME_TEXTS as T } from "../texts";

export function ConnectivityBadge() {
  const { online, reason } = useConnectivity();
  const browser = reason === "browser";
  const sentence = browser ? T.offlineBrowserTip : T.offlineServerTip;
  return (
    <div aria-live="polite">
      {!online && (
        <button
          type="button"
          onClick={() => void probeNow()}
          title={sentence + T.retryTip}
          className="inline-flex cursor-pointer items-center gap-1.5 rounded-full bg-status-pending-bg px-3 py-1 text-xs font-medium text-status-pending"
        >
          <WifiOff aria-hidden="true" className="size-3.5" />
          {browser ? T.offlineBrowser : T.offlineServer}
          <span className="sr-only">. {sentence}{T.retryScreenReader}</span>
        </button>
      )}
    </div>
  );
}
