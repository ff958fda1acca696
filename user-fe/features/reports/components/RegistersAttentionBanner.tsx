"use client";

import { AlertTriangle } from "lucide-react";
import Link from "next/link";
import { listDevices, syncAttentionText, type DeviceSyncStatus } from "@/shared/offline";
import { routes } from "@/shared/routes";
import { useAuth } from "@/shared/session";
import { FEATURES, useFeatures } from "@/shared/store-context";
import { DASHBOARD_TEXTS } from "../texts";
import { useLatestLoad } from "@/ui";

// Cash-register computers whose synchronisation needs someone; silent on failure.
export function RegistersAttentionBanner() {
  const { isAdminOrManager, offlineSession } = useAuth();
  const { hasFeature } = useFeatures();
  const shown = isAdminOrManager && !offlineSession && hasFeature(FEATURES.OFFLINE_POS);
  const { state } = useLatestLoad("devices", async () => (await listDevices()).filter((device) => device.attention !== null), { delay: "now", skip: !shown });
  const devices: DeviceSyncStatus[] = state.status === "ready" ? state.value : [];

  if (!shown || devices.length === 0) return null;
  return (
    <div role="alert" className="flex gap-3 rounded-[var(--radius)] border border-status-pending/40 bg-status-pending-bg p-4 text-sm">
      <AlertTriangle aria-hidden="true" className="mt-0.5 size-4 shrink-0" />
      <div className="space-y-2">
        <p className="font-medium">{DASHBOARD_TEXTS.registersAttention(devices.length)}</p>
        <ul className="list-disc space-y-1 pl-4">
          {devices.map((device) => (
            <li key={device.id}>{syncAttentionText(device)}</li>
          ))}
        </ul>
        <Link href={routes.settings} className="underline">
          {DASHBOARD_TEXTS.registersLink}
        </Link>
      </div>
    </div>
  );
}
