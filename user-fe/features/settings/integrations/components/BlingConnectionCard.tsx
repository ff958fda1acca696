"use client";

import { useRouter, useSearchParams } from "next/navigation";
import { useCallback, useEffect, useRef, useState } from "react";
import { apiBaseUrl, apiErrorMessage } from "@/shared/api";
import { formatDateOnly } from "@/shared/format";
import { FEATURES, useFeatures, useToast } from "@/shared/store-context";
import { Button, Card, CardContent, CardHeader, CardTitle, ConfirmDialog, Input, Label, PasswordInput } from "@/ui";
import { BLING_UNSAFE_ADDRESS_MESSAGE, blingApi, type BlingAppInput, type BlingStatus, followBlingAuthorisation } from "@/features/erp-connection";
import { addressWithoutBling, readBlingCallback } from "../bling-callback";
import { BLING_APP_LABELS, BLING_TEXTS as T } from "../integrations-texts";

const blingRedirectUrl = apiBaseUrl.replace(/\/+$/, "") + "/bling/callback";

type AppConfirm = "save" | "remove" | null;

// The store's connection to its Bling account and the Bling application it connects through.
export function BlingConnectionCard() {
  const toast = useToast();
  const router = useRouter();
  const query = useSearchParams();
  const { hasFeature } = useFeatures();
  const [status, setStatus] = useState<BlingStatus | null>(null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [confirmDisconnect, setConfirmDisconnect] = useState(false);
  const [appConfirm, setAppConfirm] = useState<AppConfirm>(null);
  const [clientId, setClientId] = useState("");
  const [clientSecret, setClientSecret] = useState("");
  const [replacing, setReplacing] = useState(false);

  const load = useCallback(() => {
    blingApi.getBlingStatus().then(setStatus, (failure) => setError(apiErrorMessage(failure, T.loadFailed)));
  }, []);

  // The result of a return from Bling is read once and taken out of the address.
  const callback = query.get("bling");
  useEffect(() => {
    const timer = setTimeout(load, 0);
    return () => clearTimeout(timer);
  }, [load]);
  // Once per value, whatever else re-runs the effect before the address has changed.
  const readCallback = useRef<string | null>(null);
  useEffect(() => {
    if (callback === null || readCallback.current === callback) return;
    readCallback.current = callback;
    const result = readBlingCallback(callback);
    if (result && "notice" in result) toast(result.notice);
    if (result && "error" in result) setError(result.error);
    router.replace(addressWithoutBling(window.location.href), { scroll: false });
  }, [callback, router, toast]);

  const showInputs = status === null || (!status.hasClientId && !status.hasClientSecret) || replacing;
  const connected = status?.connected === true;

  async function connect() {
    setBusy(true);
    setError(null);
    try {
      await followBlingAuthorisation();
    } catch (failure) {
      setError(failure instanceof Error && failure.message === BLING_UNSAFE_ADDRESS_MESSAGE ? failure.message : apiErrorMessage(failure, T.connectFailed));
      setBusy(false);
    }
  }

  async function disconnect() {
    setBusy(true);
    try {
      await blingApi.disconnectBling();
      setConfirmDisconnect(false);
      toast(T.disconnected);
      load();
    } catch (failure) {
      setError(apiErrorMessage(failure, T.disconnectFailed));
    } finally {
      setBusy(false);
    }
  }

  const typedApp = (): BlingAppInput => ({
    ...(clientId.trim() ? { clientId: clientId.trim() } : {}),
    ...(clientSecret.trim() ? { clientSecret: clientSecret.trim() } : {}),
  });

  async function saveApp(body: BlingAppInput) {
    setBusy(true);
    try {
      setStatus(await blingApi.saveBlingApp(body));
      setAppConfirm(null);
      setReplacing(false);
      setClientId("");
      setClientSecret("");
      toast(body.clientId === "" ? T.appRemoved : T.appSaved);
    } catch (failure) {
      setError(apiErrorMessage(failure, T.appSaveFailed));
      setAppConfirm(null);
    } finally {
      setBusy(false);
    }
  }

  function askSave() {
    if (clientId.trim() === "" && clientSecret.trim() === "") return setError(T.bothBlank);
    setError(null);
    if (connected) setAppConfirm("save");
    else void saveApp(typedApp());
  }

  const connectedLine =
    status?.connected &&
    T.connected +
      (status.connectedAt ? T.connectedAt(formatDateOnly(status.connectedAt)) : "") +
      (status.connectedBy ? T.connectedBy(status.connectedBy) : "") +
      (status.connectionApp ? T.connectedVia(BLING_APP_LABELS[status.connectionApp] ?? status.connectionApp) : "") +
      ".";

  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.title}</CardTitle>
        <p className="text-sm text-muted">{hasFeature(FEATURES.BLING_INVOICE) ? T.descriptionInvoice : T.descriptionReadOnly}</p>
      </CardHeader>
      <CardContent className="flex flex-col gap-3 text-sm">
        <div className="flex flex-col gap-2 rounded-md border border-border p-3">
          <p className="font-medium">{T.appBox}</p>
          <p className="text-muted">
            {T.appHelpBefore} <span className="font-mono">{blingRedirectUrl}</span>
            {T.appHelpAfter}
          </p>
          {showInputs ? (
            <div className="flex flex-col gap-2">
              <Label htmlFor="bling-client-id">{T.clientId}</Label>
              <Input id="bling-client-id" autoComplete="off" value={clientId} onChange={(event) => setClientId(event.target.value)} />
              <Label htmlFor="bling-client-secret">{T.clientSecret}</Label>
              <PasswordInput id="bling-client-secret" autoComplete="new-password" value={clientSecret} onChange={(event) => setClientSecret(event.target.value)} />
              <div className="flex gap-2">
                <Button type="button" size="sm" onClick={askSave} disabled={busy}>
                  {T.saveApp}
                </Button>
                {replacing && (
                  <Button type="button" size="sm" variant="outline" onClick={() => setReplacing(false)}>
                    {T.cancel}
                  </Button>
                )}
              </div>
            </div>
          ) : (
            <div className="flex flex-col gap-2">
              <div className="flex items-center gap-2">
                <span>✓ {status?.app === "incomplete" ? T.half : T.configured}</span>
                <Button type="button" size="sm" variant="outline" onClick={() => setReplacing(true)}>
                  {T.replace}
                </Button>
                <Button type="button" size="sm" variant="outline" onClick={() => setAppConfirm("remove")}>
                  {T.remove}
                </Button>
              </div>
              {status?.app === "incomplete" && <p className="text-status-pending">{T.incomplete}</p>}
            </div>
          )}
        </div>
        {status?.app === "tresko" && <p className="text-muted">{T.shared}</p>}
        {status?.app === "none" && <p className="text-status-pending">{T.none}</p>}
        {connectedLine && <p>{connectedLine}</p>}
        {error && (
          <p role="alert" className="text-status-rejected">
            {error}
          </p>
        )}
        {status && (
          <div className="flex gap-2">
            <Button type="button" onClick={() => void connect()} disabled={busy || !status.configured}>
              {connected ? T.reconnect : T.connect}
            </Button>
            {connected && (
              <Button type="button" variant="outline" onClick={() => setConfirmDisconnect(true)} disabled={busy}>
                {T.disconnect}
              </Button>
            )}
          </div>
        )}
      </CardContent>
      <ConfirmDialog
        open={confirmDisconnect}
        title={T.disconnectTitle}
        message={T.disconnectMessage}
        confirmLabel={T.disconnect}
        variant="destructive"
        loading={busy}
        onConfirm={() => void disconnect()}
        onClose={() => setConfirmDisconnect(false)}
      />
      <ConfirmDialog
        open={appConfirm !== null}
        title={appConfirm === "remove" ? T.removeTitle : T.replaceTitle}
        message={connected ? T.appConfirmConnected : T.appConfirmIdle}
        confirmLabel={appConfirm === "remove" ? T.remove : T.replaceConfirm}
        variant="destructive"
        loading={busy}
        onConfirm={() => void saveApp(appConfirm === "remove" ? { clientId: "", clientSecret: "" } : typedApp())}
        onClose={() => setAppConfirm(null)}
      />
    </Card>
  );
}
