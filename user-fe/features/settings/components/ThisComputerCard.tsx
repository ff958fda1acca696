"use client";

import { useState } from "react";
import { platform } from "@/shared/platform";
import { useAuth } from "@/shared/session";
import { useToast } from "@/shared/store-context";
import { Button, Card, CardContent, CardHeader, CardTitle, Switch, useLatestLoad } from "@/ui";
import { appLogFileName, appLogHeader } from "../device-rules";
import { THIS_COMPUTER_TEXTS as T } from "../device-texts";
import { deviceName } from "@/shared/offline";
import { SettingRow } from "./SettingRow";

const orNull = <Value,>(promise: Promise<Value>) => promise.catch(() => null);

// Start with the system and the application log, for support. Shown on the desktop only.
export function ThisComputerCard() {
  const { user } = useAuth();
  const toast = useToast();
  const { state: versionLoad } = useLatestLoad("version", () => orNull(platform.appVersion()));
  const { state: autostartLoad, set: setAutostart } = useLatestLoad("autostart", () => orNull(platform.autostartEnabled()));
  const version = versionLoad.status === "ready" ? versionLoad.value : null;
  const autostart = autostartLoad.status === "ready" ? autostartLoad.value : null;
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const changeAutostart = async (on: boolean) => {
    setBusy(true);
    setError(null);
    try {
      await platform.setAutostart(on);
      setAutostart(await platform.autostartEnabled());
      toast(on ? T.autostartOn : T.autostartOff);
    } catch {
      setError(T.autostartFailed);
    } finally {
      setBusy(false);
    }
  };

  const saveLog = async () => {
    setBusy(true);
    setError(null);
    try {
      const log = await platform.readAppLog();
      if (log === null) return;
      const now = new Date();
      const header = appLogHeader({ version, computerName: await deviceName(), user, now, userAgent: navigator.userAgent });
      const file = new Blob([header + log], { type: "text/plain;charset=utf-8" });
      if (await platform.saveFile(file, appLogFileName(now))) toast(T.logSaved);
    } catch {
      setError(T.logFailed);
    } finally {
      setBusy(false);
    }
  };

  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.title}</CardTitle>
      </CardHeader>
      <CardContent>
        <SettingRow label={T.autostart} description={T.autostartHint} labelId="this-computer-autostart-label">
          <Switch id="this-computer-autostart" aria-labelledby="this-computer-autostart-label" checked={autostart === true} disabled={busy || autostart === null} onCheckedChange={(on) => void changeAutostart(on)} />
        </SettingRow>
        <SettingRow label={T.log} description={T.logHint + (version === null ? "" : T.logVersion(version))} labelId="this-computer-log-label">
          <Button variant="secondary" disabled={busy} onClick={() => void saveLog()}>
            {T.saveLog}
          </Button>
        </SettingRow>
        {error !== null && (
          <p role="alert" className="pt-3 text-sm text-status-rejected">
            {error}
          </p>
        )}
      </CardContent>
    </Card>
  );
}
