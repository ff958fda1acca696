"use client";

import { useState } from "react";
import { apiErrorMessage, NETWORK_ERROR_MESSAGE } from "@/shared/api";
import { useConnectivity } from "@/shared/connectivity";
import { useAuth } from "@/shared/session";
import { useToast } from "@/shared/store-context";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, Label, PasswordInput } from "@/ui";
import { FRAME_TEXTS as T } from "../texts";

const pillClass = "inline-flex items-center rounded-full bg-status-pending-bg px-3 py-1 text-xs font-medium text-status-pending";

export function OfflineSessionBadge() {
  const { user, offlineSession, login } = useAuth();
  const { online } = useConnectivity();
  const toast = useToast();
  const [open, setOpen] = useState(false);
  const [password, setPassword] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [running, setRunning] = useState(false);

  if (!offlineSession || user === null) return null;
  if (!online) {
    return (
      <span className={pillClass} title={T.offlineSessionTip}>
        {T.offlineSession}
      </span>
    );
  }

  const submit = async () => {
    if (password === "" || running) return;
    setRunning(true);
    setError(null);
    try {
      const outcome = await login(user.email, password, false, null);
      // The server could not be reached after all and the password was checked on this computer
      // again: the screens of the server are still out of reach.
      if (outcome.offlineSession) {
        setError(NETWORK_ERROR_MESSAGE);
        return;
      }
      setOpen(false);
      setPassword("");
      toast(T.reconnected);
    } catch (failure) {
      setError(apiErrorMessage(failure, T.signInFailed));
    } finally {
      setRunning(false);
    }
  };

  return (
    <>
      <button type="button" className={`${pillClass} cursor-pointer`} onClick={() => setOpen(true)}>
        {T.backOnline}
      </button>
      <Dialog open={open} onClose={() => setOpen(false)}>
        <DialogHeader title={T.confirmTitle} />
        <DialogBody>
          <p className="text-sm text-muted">{T.confirmText(user.email)}</p>
          <div className="mt-4 flex flex-col gap-1.5">
            <Label htmlFor="offline-session-password">{T.password}</Label>
            <PasswordInput
              id="offline-session-password"
              autoFocus
              value={password}
              onChange={(event) => setPassword(event.target.value)}
              onKeyDown={(event) => {
                if (event.key === "Enter") void submit();
              }}
            />
          </div>
          {error !== null && (
            <p role="alert" className="mt-2 text-sm text-status-rejected">
              {error}
            </p>
          )}
        </DialogBody>
        <DialogFooter>
          <Button variant="secondary" onClick={() => setOpen(false)}>
            {T.later}
          </Button>
          <Button onClick={() => void submit()} disabled={running || password === ""}>
            {running ? T.signingIn : T.signIn}
          </Button>
        </DialogFooter>
      </Dialog>
    </>
  );
}
