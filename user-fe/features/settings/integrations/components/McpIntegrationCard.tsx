"use client";

import { Bot } from "lucide-react";
import { useCallback, useEffect, useState } from "react";
import { formatDateTime } from "@/shared/format";
import { useAuth } from "@/shared/session";
import { useToast } from "@/shared/store-context";
import { Button, Card, CardContent, CardHeader, CardTitle, ConfirmDialog, Input, LoadErrorAlert, LoadingState, UI_TEXTS } from "@/ui";
import { copyText } from "@/shared/platform";
import { mcpApi, type McpAuthorization, type McpIntegration } from "../../api";
import { MCP_TEXTS as T } from "../integrations-texts";

const errorText = (failure: unknown, fallback: string) => (failure instanceof Error && failure.message ? failure.message : fallback);
const whoOf = (row: McpAuthorization) => row.userName || row.userEmail;

// The AI connector's address, how to add it, and the authorisations given; only those who manage
// the store may revoke one.
export function McpIntegrationCard() {
  const toast = useToast();
  const { isAdminOrManager } = useAuth();
  const [integration, setIntegration] = useState<McpIntegration | null>(null);
  const [rows, setRows] = useState<McpAuthorization[]>([]);
  const [loadError, setLoadError] = useState<string | null>(null);
  const [copyError, setCopyError] = useState<string | null>(null);
  const [revoking, setRevoking] = useState<McpAuthorization | null>(null);
  const [busy, setBusy] = useState(false);
  const [revokeError, setRevokeError] = useState<string | null>(null);

  const load = useCallback(() => {
    setLoadError(null);
    setIntegration(null);
    Promise.all([mcpApi.getMcpIntegration(), mcpApi.listMcpAuthorizations()]).then(
      ([found, list]) => {
        setIntegration(found);
        setRows(list);
      },
      (failure) => setLoadError(errorText(failure, T.loadFailed)),
    );
  }, []);
  useEffect(() => {
    const timer = setTimeout(load, 0);
    return () => clearTimeout(timer);
  }, [load]);

  async function copy() {
    if (!integration) return;
    setCopyError(null);
    if (await copyText(integration.connectorUrl)) toast(T.copied);
    else setCopyError(T.copyFailed);
  }

  async function revoke() {
    if (!revoking) return;
    setBusy(true);
    setRevokeError(null);
    try {
      await mcpApi.revokeMcpAuthorization(revoking.id);
      setRows((current) => current.filter((row) => row.id !== revoking.id));
      setRevoking(null);
      toast(T.revoked);
    } catch (failure) {
      setRevokeError(errorText(failure, T.revokeFailed));
    } finally {
      setBusy(false);
    }
  }

  return (
    <Card>
      <CardHeader>
        <CardTitle className="flex items-center gap-2">
          <Bot aria-hidden className="h-5 w-5" />
          {T.title}
        </CardTitle>
        <p className="text-sm text-muted">{T.intro}</p>
      </CardHeader>
      <CardContent className="flex flex-col gap-4 text-sm">
        {loadError && <LoadErrorAlert message={loadError} onRetry={load} />}
        {!loadError && !integration && <LoadingState size="inline" label={T.loadingLabel} />}
        {integration && (
          <>
            <div className="flex flex-col gap-1">
              <label htmlFor="mcp-connector-url" className="font-medium">
                {T.connector}
              </label>
              <div className="flex gap-2">
                <Input id="mcp-connector-url" readOnly className="font-mono" value={integration.connectorUrl} onFocus={(event) => event.currentTarget.select()} />
                <Button type="button" variant="outline" onClick={() => void copy()}>
                  {T.copy}
                </Button>
              </div>
              {copyError && <p className="text-status-rejected">{copyError}</p>}
            </div>
            <div>
              <p className="font-medium">{T.howTo}</p>
              <ol className="mt-1 flex list-decimal flex-col gap-1 pl-5">
                <li>No Claude, abra <strong>Configurações → Conectores → Adicionar conector personalizado</strong>.</li>
                <li>Dê um nome (por exemplo, &quot;Balcora&quot;) e cole o endereço acima.</li>
                <li>Clique em <strong>Conectar</strong>. O Claude abre esta loja: entre com o seu usuário e clique em <strong>Autorizar</strong>.</li>
                <li>Pronto. Pergunte, por exemplo: &quot;Como está a loja hoje?&quot;</li>
              </ol>
            </div>
            <div>
              <p className="font-medium">{T.active}</p>
              {rows.length === 0 ? (
                <p className="text-muted">{T.empty}</p>
              ) : (
                <table className="mt-1 w-full text-left">
                  <thead>
                    <tr>
                      {T.columns.map((column) => (
                        <th key={column} className="py-1 font-medium">{column}</th>
                      ))}
                      {isAdminOrManager && <th><span className="sr-only">{UI_TEXTS.actionsColumn}</span></th>}
                    </tr>
                  </thead>
                  <tbody>
                    {rows.map((row) => (
                      <tr key={row.id} className="border-t border-border">
                        <td className="py-1">{row.clientName}</td>
                        <td>{whoOf(row) || T.removedUser}</td>
                        <td>{formatDateTime(row.createdAt)}</td>
                        <td>{row.lastUsedAt ? formatDateTime(row.lastUsedAt) : T.never}</td>
                        {isAdminOrManager && (
                          <td>
                            <Button type="button" size="sm" variant="outline" aria-label={T.revokeLabel(row.clientName, whoOf(row) || T.someone)} onClick={() => { setRevokeError(null); setRevoking(row); }}>
                              {T.revoke}
                            </Button>
                          </td>
                        )}
                      </tr>
                    ))}
                  </tbody>
                </table>
              )}
            </div>
          </>
        )}
      </CardContent>
      <ConfirmDialog
        open={revoking !== null}
        title={T.revokeTitle}
        message={revoking ? T.revokeMessage(revoking.clientName) : ""}
        confirmLabel={T.revoke}
        variant="destructive"
        loading={busy}
        error={revokeError}
        onConfirm={() => void revoke()}
        onClose={() => setRevoking(null)}
      />
    </Card>
  );
}
