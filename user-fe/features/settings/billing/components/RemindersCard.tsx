"use client";

import { useEffect, useId, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { useToast } from "@/shared/store-context";
import { Button, Card, CardContent, CardHeader, CardTitle, Input, Switch } from "@/ui";
import { billingApi } from "@/features/billing";
import { keepDigits } from "../agreement-form";
import { REMINDER_TEXTS as T } from "../cards-texts";
import { LabeledField } from "./LabeledField";

const DAY_DIGITS = 2;
const MAX_DAYS = 30;

interface RemindersForm {
  before: string;
  after: string;
  notify: boolean;
  emails: string;
}

// An empty text counts as 0; anything above 30 is refused.
const days = (text: string) => (text === "" ? 0 : Number(text));
const inRange = (value: number) => Number.isInteger(value) && value >= 0 && value <= MAX_DAYS;

// When the customer is reminded of a boleto, told of an overdue one, and whether the store hears of both.
export function RemindersCard() {
  const toast = useToast();
  const titleId = useId();
  const switchId = useId();
  const [form, setForm] = useState<RemindersForm>({ before: "1", after: "0", notify: true, emails: "" });
  const [defaults, setDefaults] = useState<string[]>([]);
  const [loaded, setLoaded] = useState(false);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    const timer = setTimeout(() => {
      billingApi.getBillingReminders().then(
        (answer) => {
          setForm({ before: String(answer.reminderDaysBefore), after: String(answer.overdueNoticeDays ?? 0), notify: answer.notifyIssuer, emails: answer.issuerEmails ?? "" });
          setDefaults(answer.defaultIssuerEmails);
          setLoaded(true);
        },
        (failure) => setError(apiErrorMessage(failure, T.loadFailed)),
      );
    }, 0);
    return () => clearTimeout(timer);
  }, []);

  async function save() {
    const before = days(form.before);
    const after = days(form.after);
    if (!inRange(before)) return setError(T.beforeRange);
    if (!inRange(after)) return setError(T.afterRange);
    setError(null);
    setSaving(true);
    try {
      const answer = await billingApi.saveBillingReminders({ reminderDaysBefore: before, overdueNoticeDays: after, notifyIssuer: form.notify, issuerEmails: form.emails.trim() });
      setForm((current) => ({ ...current, emails: answer.issuerEmails ?? "" }));
      setDefaults(answer.defaultIssuerEmails);
      toast(T.saved);
    } catch (failure) {
      setError(apiErrorMessage(failure, T.saveFailed));
    } finally {
      setSaving(false);
    }
  }

  return (
    <Card role="region" aria-labelledby={titleId}>
      <CardHeader>
        <CardTitle id={titleId}>{T.title}</CardTitle>
        <p className="text-sm text-muted">{T.intro}</p>
      </CardHeader>
      <CardContent className="flex flex-col gap-3">
        {loaded && (
          <>
            <LabeledField label={T.before} hint={T.beforeHint}>
              {(id) => (
                <div className="flex items-center gap-2">
                  <Input id={id} inputMode="numeric" className="w-20" value={form.before} onChange={(event) => setForm((current) => ({ ...current, before: keepDigits(event.target.value, DAY_DIGITS) }))} />
                  <span className="text-sm text-muted">{form.before === "0" ? T.beforeOff : T.beforeOn}</span>
                </div>
              )}
            </LabeledField>
            <LabeledField label={T.after} hint={T.afterHint}>
              {(id) => (
                <div className="flex items-center gap-2">
                  <Input id={id} inputMode="numeric" className="w-20" value={form.after} onChange={(event) => setForm((current) => ({ ...current, after: keepDigits(event.target.value, DAY_DIGITS) }))} />
                  <span className="text-sm text-muted">{form.after !== "" && form.after !== "0" ? T.afterOn : T.afterOff}</span>
                </div>
              )}
            </LabeledField>
            <div className="flex items-start justify-between gap-4">
              <div>
                <p id={switchId} className="text-sm font-medium">{T.notify}</p>
                <p className="text-sm text-muted">{T.notifyHint}</p>
              </div>
              <Switch aria-labelledby={switchId} checked={form.notify} onCheckedChange={(notify) => setForm((current) => ({ ...current, notify }))} />
            </div>
            {form.notify && (
              <LabeledField label={T.emails} hint={T.emailsHint(defaults)}>
                {(id) => (
                  <Input id={id} value={form.emails} placeholder={defaults.length > 0 ? defaults.join(", ") : T.emailsPlaceholderNone} onChange={(event) => setForm((current) => ({ ...current, emails: event.target.value }))} />
                )}
              </LabeledField>
            )}
          </>
        )}
        {error && (
          <p role="alert" className="text-sm text-status-rejected">
            {error}
          </p>
        )}
        {loaded && (
          <Button type="button" className="self-start" onClick={() => void save()} disabled={saving}>
            {saving ? T.saving : T.save}
          </Button>
        )}
      </CardContent>
    </Card>
  );
}
