"use client";

import { Mail, MessageCircle } from "lucide-react";
import { useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { useToast } from "@/shared/store-context";
import { Button, Input, useLatestLoad } from "@/ui";
import { billingApi } from "../api";
import { forgetWhatsappSends } from "../registration";
import type { SendLogEntry } from "../records";
import { fromLocalMinute, isHandLogged, sendLogLine, sendLogMoment, toLocalMinute } from "../send-log";
import { SEND_LOG_TEXTS as T } from "../texts";

export interface SendLogListProps {
  titleId: string;
  refreshKey: number;
}

// The sends of a title's boletos to the customer; a WhatsApp send logged by hand can be moved to
// the moment it really left, or undone.
export function SendLogList({ titleId, refreshKey }: SendLogListProps) {
  const toast = useToast();
  // A list that cannot be read counts as empty: the dialog works without it.
  const { state, set: setEntries } = useLatestLoad(titleId + "#" + refreshKey, () => billingApi.listTitleSendLogs(titleId), { delay: "now", keepShown: true });
  const entries: SendLogEntry[] = state.status === "ready" ? state.value : [];
  const [editing, setEditing] = useState<{ id: string; value: string } | null>(null);
  const [error, setError] = useState<string | null>(null);

  if (entries.length === 0) return null;

  async function save() {
    const sentAt = editing ? fromLocalMinute(editing.value) : null;
    if (!editing || sentAt === null) return;
    setError(null);
    try {
      const updated = await billingApi.updateSendLog(editing.id, sentAt);
      setEntries((list) => list.map((entry) => (entry.id === updated.id ? updated : entry)));
      setEditing(null);
      toast(T.adjusted);
    } catch (failure) {
      setError(apiErrorMessage(failure, T.adjustFailed));
    }
  }

  async function undo(entry: SendLogEntry) {
    setError(null);
    try {
      await billingApi.deleteSendLog(entry.id);
      forgetWhatsappSends(titleId);
      setEntries((list) => list.filter((candidate) => candidate.id !== entry.id));
      toast(T.undone);
    } catch (failure) {
      setError(apiErrorMessage(failure, T.undoFailed));
    }
  }

  return (
    <section aria-label={T.heading} className="space-y-2">
      <h3 className="text-sm font-semibold">{T.heading}</h3>
      <ul className="space-y-1.5 text-sm">
        {entries.map((entry) => (
          <li key={entry.id} className="flex flex-wrap items-center gap-2">
            {entry.channel === "email" ? <Mail aria-hidden="true" className="size-4 text-muted" /> : <MessageCircle aria-hidden="true" className="size-4 text-muted" />}
            <span>{sendLogLine(entry)}</span>
            {editing?.id === entry.id ? (
              <>
                <Input
                  type="datetime-local"
                  aria-label={T.momentLabel}
                  className="h-8 w-auto"
                  value={editing.value}
                  onChange={(event) => setEditing({ id: entry.id, value: event.target.value })}
                />
                <Button size="sm" disabled={editing.value === ""} onClick={() => void save()}>
                  {T.save}
                </Button>
                <Button size="sm" variant="ghost" onClick={() => setEditing(null)}>
                  {T.cancel}
                </Button>
              </>
            ) : (
              <>
                <span className="text-muted-fg">{sendLogMoment(entry)}</span>
                {isHandLogged(entry) && (
                  <>
                    <Button size="sm" variant="ghost" onClick={() => setEditing({ id: entry.id, value: toLocalMinute(entry.sentAt) })}>
                      {T.adjust}
                    </Button>
                    <Button size="sm" variant="ghost" onClick={() => void undo(entry)}>
                      {T.undo}
                    </Button>
                  </>
                )}
              </>
            )}
          </li>
        ))}
      </ul>
      {error && (
        <p role="alert" className="text-sm text-status-rejected">
          {error}
        </p>
      )}
    </section>
  );
}
