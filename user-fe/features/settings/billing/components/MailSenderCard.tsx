"use client";

import { useEffect, useId, useState } from "react";
import { MAIL_SENDER_PATH, type MailSender } from "@/features/settings/api";
import { apiErrorMessage, apiJson } from "@/shared/api";
import { formatDateTime } from "@/shared/format";
import { useAuth } from "@/shared/session";
import { useToast } from "@/shared/store-context";
import { Badge, Button, Card, CardContent, CardHeader, CardTitle, ConfirmDialog, Input, PasswordInput } from "@/ui";
import { MAIL_SENDER_TEXTS as T } from "../cards-texts";
import {
  formFromSender,
  MAIL_SENDER_DEFAULTS,
  mailSenderBody,
  mailSenderProblem,
  portProblem,
  securityLabel,
  SMTP_PRESETS,
  storedPasswordApplies,
  withPort,
  withPreset,
  type MailSenderForm,
} from "../mail-sender-form";
import { LabeledField } from "./LabeledField";

type Action = "save" | "test" | "remove" | null;
const json = (method: string, body?: unknown): RequestInit => ({ method, ...(body === undefined ? {} : { body: JSON.stringify(body) }) });

// The store's own SMTP account from which customers receive boletos and reminders.
export function MailSenderCard() {
  const toast = useToast();
  const { user } = useAuth();
  const titleId = useId();
  const [form, setForm] = useState<MailSenderForm>(MAIL_SENDER_DEFAULTS);
  const [stored, setStored] = useState<MailSender | null>(null);
  const [loaded, setLoaded] = useState(false);
  const [action, setAction] = useState<Action>(null);
  const [error, setError] = useState<string | null>(null);
  const [confirming, setConfirming] = useState(false);

  const take = (sender: MailSender | null) => {
    setStored(sender);
    if (sender) setForm(formFromSender(sender));
  };
  const load = () =>
    apiJson<{ sender: MailSender | null }>(MAIL_SENDER_PATH).then(
      (answer) => {
        take(answer.sender);
        setLoaded(true);
      },
      (failure) => setError(apiErrorMessage(failure, T.loadFailed)),
    );

  useEffect(() => {
    const timer = setTimeout(() => void load(), 0);
    return () => clearTimeout(timer);
    // Read once when the card opens; later reads are the user's (after a save).
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const set = (key: keyof MailSenderForm, value: string) => setForm((current) => ({ ...current, [key]: value }));

  async function run(kind: Exclude<Action, null>, work: () => Promise<void>, fallback: string, after?: () => void) {
    setAction(kind);
    setError(null);
    try {
      await work();
    } catch (failure) {
      setError(apiErrorMessage(failure, fallback));
      after?.();
    } finally {
      setAction(null);
    }
  }

  const portError = portProblem(form.port);
  const save = () => {
    // The port's own field already says what is wrong with it.
    if (portError) return;
    const problem = mailSenderProblem(form, stored);
    if (problem) return setError(problem);
    return run("save", async () => {
      take(await apiJson<MailSender>(MAIL_SENDER_PATH, json("PUT", mailSenderBody(form))));
      toast(T.saved);
    }, T.saveFailed);
  };
  const test = () =>
    run("test", async () => {
      take(await apiJson<MailSender>(`${MAIL_SENDER_PATH}/test`, json("POST")));
      toast(T.testSent(user?.email));
    }, T.testFailed, () => void load());
  const remove = () =>
    run("remove", async () => {
      await apiJson<void>(MAIL_SENDER_PATH, json("DELETE"));
      setConfirming(false);
      setStored(null);
      setForm((current) => ({ ...current, password: "" }));
      toast(T.removed);
    }, T.removeFailed);

  const busy = action !== null;
  return (
    <Card role="region" aria-labelledby={titleId}>
      <CardHeader>
        <CardTitle id={titleId} className="flex items-center gap-2">
          {T.title}
          {stored && (stored.verifiedAt ? <Badge variant="success">{T.inUse}</Badge> : <Badge variant="warning">{T.untested}</Badge>)}
        </CardTitle>
        <p className="text-sm text-muted">{T.intro}</p>
      </CardHeader>
      <CardContent className="flex flex-col gap-3">
        {loaded && (
          <>
            <div className="flex flex-wrap items-center gap-2 text-sm">
              <span>{T.presets}</span>
              {SMTP_PRESETS.map((preset) => (
                <Button key={preset.label} type="button" size="sm" variant="outline" onClick={() => setForm((current) => withPreset(current, preset.host))}>
                  {preset.label}
                </Button>
              ))}
            </div>
            <div className="grid gap-3 sm:grid-cols-2">
              <LabeledField label={T.fromName}>{(id) => <Input id={id} value={form.fromName} placeholder={T.fromNamePlaceholder} onChange={(event) => set("fromName", event.target.value)} />}</LabeledField>
              <LabeledField label={T.fromEmail}>{(id) => <Input id={id} type="email" value={form.fromEmail} placeholder={T.fromEmailPlaceholder} onChange={(event) => set("fromEmail", event.target.value)} />}</LabeledField>
              <LabeledField label={T.host}>{(id) => <Input id={id} value={form.host} placeholder={SMTP_PRESETS[0].host} onChange={(event) => set("host", event.target.value)} />}</LabeledField>
              <LabeledField label={T.port} error={portError}>
                {(id, errorId) => (
                  <div className="flex items-center gap-2">
                    <Input
                      id={id}
                      inputMode="numeric"
                      className="w-28"
                      value={form.port}
                      aria-invalid={errorId ? true : undefined}
                      aria-describedby={errorId}
                      onChange={(event) => setForm((current) => withPort(current, event.target.value))}
                    />
                    <span className="text-sm text-muted">{securityLabel(form.secure)}</span>
                  </div>
                )}
              </LabeledField>
              <LabeledField label={T.username}>{(id) => <Input id={id} autoComplete="off" value={form.username} onChange={(event) => set("username", event.target.value)} />}</LabeledField>
              <LabeledField label={T.password} hint={T.passwordHint}>
                {(id) => (
                  <PasswordInput
                    id={id}
                    autoComplete="new-password"
                    value={form.password}
                    placeholder={storedPasswordApplies(form, stored) ? T.passwordStored : undefined}
                    onChange={(event) => set("password", event.target.value)}
                  />
                )}
              </LabeledField>
            </div>
            {stored?.verifiedAt ? (
              <p className="text-sm text-status-authorized">{T.testedAt(formatDateTime(stored.verifiedAt))}</p>
            ) : stored?.lastError ? (
              <p className="text-sm text-status-pending">{T.lastTest(stored.lastError)}</p>
            ) : null}
          </>
        )}
        {error && (
          <p role="alert" className="text-sm text-status-rejected">
            {error}
          </p>
        )}
        {loaded && (
          <div className="flex flex-wrap gap-2">
            <Button type="button" onClick={() => void save()} disabled={busy}>
              {action === "save" ? T.saving : T.save}
            </Button>
            {stored && (
              <>
                <Button type="button" variant="outline" onClick={() => void test()} disabled={busy}>
                  {action === "test" ? T.testing : T.test}
                </Button>
                <Button type="button" variant="outline" onClick={() => setConfirming(true)} disabled={busy}>
                  {T.remove}
                </Button>
              </>
            )}
          </div>
        )}
      </CardContent>
      <ConfirmDialog
        open={confirming}
        title={T.removeTitle}
        message={T.removeMessage}
        confirmLabel={T.remove}
        variant="destructive"
        loading={action === "remove"}
        error={confirming ? error : undefined}
        onConfirm={() => void remove()}
        onClose={() => setConfirming(false)}
      />
    </Card>
  );
}
