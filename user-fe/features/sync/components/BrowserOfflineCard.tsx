"use client";

import { useEffect, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { isStoragePersisted, PendingOutboxError, stopOfflineSelling, useDeviceCredential } from "@/shared/offline";
import { getPlatformKind } from "@/shared/platform";
import { Button, Card, CardContent, CardHeader, CardTitle, ConfirmDialog, useLatestLoad } from "@/ui";
import { SYNC_TEXTS } from "../texts";

// In a browser that sells offline: what that means, and the way to stop it there. Shown only on
// the web and only while the browser holds a device credential.
export function BrowserOfflineCard() {
  const [web, setWeb] = useState(false);
  useEffect(() => setWeb(getPlatformKind() === "web"), []);
  const hasCredential = useDeviceCredential(web).credential !== null;
  const { state: persistence } = useLatestLoad("persisted", isStoragePersisted, { delay: "now", skip: !hasCredential });
  const persisted = persistence.status === "ready" ? persistence.value : null;
  const [confirming, setConfirming] = useState(false);
  const [stopping, setStopping] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const [stopped, setStopped] = useState(false);

  const stop = async () => {
    setStopping(true);
    setFailure(null);
    try {
      await stopOfflineSelling();
      setConfirming(false);
      setStopped(true);
    } catch (error) {
      setFailure(error instanceof PendingOutboxError ? error.message : apiErrorMessage(error, SYNC_TEXTS.stopFailed));
    } finally {
      setStopping(false);
    }
  };

  if (!hasCredential) return stopped ? <p role="status" className="text-sm">{SYNC_TEXTS.stopped}</p> : null;
  return (
    <Card>
      <CardHeader>
        <CardTitle>{SYNC_TEXTS.browserTitle}</CardTitle>
      </CardHeader>
      <CardContent className="space-y-3">
        <p className="text-sm">{SYNC_TEXTS.browserIntro}</p>
        {persisted === false && <p className="text-sm text-status-pending">{SYNC_TEXTS.browserNotPersisted}</p>}
        <Button variant="destructive" onClick={() => setConfirming(true)}>
          {SYNC_TEXTS.stopHere}
        </Button>
      </CardContent>
      <ConfirmDialog
        open={confirming}
        title={SYNC_TEXTS.stopHere}
        message={SYNC_TEXTS.stopDescription}
        confirmLabel={SYNC_TEXTS.stopConfirm}
        variant="destructive"
        loading={stopping}
        error={failure}
        onConfirm={() => void stop()}
        onClose={() => {
          setConfirming(false);
          setFailure(null);
        }}
      />
    </Card>
  );
}
