"use client";

import Link from "next/link";
import { useRef, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { formatDateOnly, shopToday } from "@/shared/format";
import { routes } from "@/shared/routes";
import { useToast } from "@/shared/store-context";
import { financeApi, financeWindow, type FinanceSetup, type FinanceStartDatePreview } from "@/features/finance";
import { Button, Card, CardContent, CardDescription, CardHeader, CardTitle, Checkbox, Input, Label } from "@/ui";
import { previewLines } from "./rules";
import { FINANCE_SETTINGS_TEXTS as T } from "./texts";

export interface StartDateCardProps {
  setup: FinanceSetup;
  onSaved: (setup: FinanceSetup) => void;
}

// Moves the day from which today's balance counts settlements, after showing what it would do. A
// preview counts only for the date it was asked for: an answer for a date no longer typed is dropped.
export function StartDateCard({ setup, onSaved }: StartDateCardProps) {
  const toast = useToast();
  const [date, setDate] = useState("");
  const [preview, setPreview] = useState<FinanceStartDatePreview | null>(null);
  const [consent, setConsent] = useState(false);
  const [saving, setSaving] = useState(false);
  const asked = useRef("");
  const started = setup.configured && setup.financeStartedAt !== null;

  function change(next: string) {
    setDate(next);
    setPreview(null);
    setConsent(false);
    asked.current = next;
    if (next === "" || next === setup.financeStartedAt) return;
    financeApi.previewFinanceStartDate(next).then(
      (answer) => {
        if (asked.current === next) setPreview(answer);
      },
      () => {
        if (asked.current === next) toast(T.previewFailed);
      },
    );
  }

  const shown = preview && preview.candidate === date ? preview : null;
  const lines = shown && !shown.blocked ? previewLines(shown) : null;
  const canSave = !saving && shown !== null && !shown.blocked && (!lines?.needsConsent || consent);

  async function save() {
    if (!canSave) return;
    setSaving(true);
    try {
      const answer = await financeApi.setFinanceStartDate(date);
      change("");
      toast(T.dateSaved);
      onSaved(answer);
    } catch (failure) {
      toast(apiErrorMessage(failure, T.dateFailed));
    } finally {
      setSaving(false);
    }
  }

  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.startTitle}</CardTitle>
      </CardHeader>
      <CardContent className="flex flex-col gap-3">
        {!started && (
          <p className="text-sm">
            {T.notStarted + " "}
            <Link href={routes.financeiro.resumo} className="text-primary underline">
              {T.openFinance}
            </Link>
            {" " + T.toTellOpening}
          </p>
        )}
        {started && (
          <>
            <CardDescription>{T.startExplain}</CardDescription>
            <p className="text-sm">{T.currentCut(formatDateOnly(setup.financeStartedAt!))}</p>
            <div className="flex flex-col gap-1.5">
              <Label htmlFor="finance-start-date">{T.newDate}</Label>
              <Input id="finance-start-date" type="date" className="w-48" min={financeWindow(shopToday()).first} max={shopToday()} value={date} onChange={(event) => change(event.target.value)} />
            </div>
            {shown?.blocked && (
              <p role="alert" className="rounded-md bg-status-rejected-bg px-3 py-2 text-sm text-status-rejected">
                {shown.blocked}
              </p>
            )}
            {lines && (
              <p data-testid="start-date-preview" aria-live="polite" className="text-sm">
                {lines.status}
              </p>
            )}
            {lines?.warning && <p className="rounded-md bg-status-pending-bg px-3 py-2 text-sm text-status-pending">{lines.warning}</p>}
            {lines?.needsConsent && (
              <label className="flex items-center gap-2 text-sm">
                <Checkbox checked={consent} onChange={(event) => setConsent(event.target.checked)} />
                {T.understood}
              </label>
            )}
            <div>
              <Button disabled={!canSave} onClick={() => void save()}>
                {saving ? T.saving : T.saveDate}
              </Button>
            </div>
          </>
        )}
      </CardContent>
    </Card>
  );
}
