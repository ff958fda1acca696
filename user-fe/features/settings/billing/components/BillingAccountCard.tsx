"use client";

import Link from "next/link";
import { useEffect, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { cn } from "@/shared/format";
import { routes } from "@/shared/routes";
import { useToast } from "@/shared/store-context";
import { Button, Card, CardContent, CardDescription, CardHeader, CardTitle, Input, SegmentedControl, Select, Switch } from "@/ui";
import { AfterDueAction } from "@/shared/installments";
import { BILLING_ACCOUNT_ANCHOR, type BillingAccount, type BillingAccountTest, billingApi, type BillingProvider } from "@/features/billing";
import {
  agreementBody,
  agreementProblem,
  bankShortName,
  clientIdStartsOpen,
  formFromAccount,
  keepDigits,
  storedCredentials,
  type AgreementForm,
} from "../agreement-form";
import { AGREEMENT_TEXTS as T } from "../agreement-texts";
import { LabeledField } from "./LabeledField";
import { SecretField } from "./SecretField";

export interface BillingAccountCardProps {
  account: BillingAccount | null;
  cashAccounts: readonly { id: string; name: string }[];
  // After a save: the tab reads everything again.
  onSaved: () => void;
  // After a test: the readiness is read again.
  onTested: () => void;
  // The bank whose fields are shown, for the how-to below the card.
  onProviderChange?: (provider: BillingProvider) => void;
}

// Long enough for any agreement number the banks hand out, short of unsafe integers.
const MAX_NUMBER_DIGITS = 15;
const AFTER_DUE_DIGITS = 2;

type Replacing = { clientSecret: boolean; appKey: boolean; certificate: boolean };
const NOT_REPLACING: Replacing = { clientSecret: false, appKey: false, certificate: false };

// The bank agreement: the bank, its environment, the numbers of the contract and the write-only
// credentials, checked per bank before anything is sent.
export function BillingAccountCard({ account, cashAccounts, onSaved, onTested, onProviderChange }: BillingAccountCardProps) {
  const toast = useToast();
  const [form, setForm] = useState<AgreementForm>(() => formFromAccount(account));
  const [clientIdOpen, setClientIdOpen] = useState(() => clientIdStartsOpen(account, account?.provider ?? "sicoob"));
  const [replacing, setReplacing] = useState<Replacing>(NOT_REPLACING);
  const [advanced, setAdvanced] = useState(false);
  const [saving, setSaving] = useState(false);
  const [testing, setTesting] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [test, setTest] = useState<BillingAccountTest | null>(null);

  // Every load rebuilds the working copy from what is stored, so typed secrets vanish after a save.
  // It happens while rendering, not in an effect: an effect runs after the card is on screen and
  // would undo whatever was chosen in between, even for the very account the form was built from.
  const [builtFrom, setBuiltFrom] = useState(account);
  if (account !== builtFrom) {
    setBuiltFrom(account);
    setForm(formFromAccount(account));
    setClientIdOpen(clientIdStartsOpen(account, account?.provider ?? "sicoob"));
    setReplacing(NOT_REPLACING);
  }

  const provider = form.provider;
  useEffect(() => onProviderChange?.(provider), [provider, onProviderChange]);
  const bank = bankShortName(provider);
  const kept = storedCredentials(account, provider);
  const production = form.environment === "producao";
  const set = <K extends keyof AgreementForm>(key: K, value: AgreementForm[K]) => setForm((current) => ({ ...current, [key]: value }));
  const digits = (key: keyof AgreementForm, maxLength = MAX_NUMBER_DIGITS) => (value: string) => set(key, keepDigits(value, maxLength) as never);

  function chooseBank(next: BillingProvider) {
    set("provider", next);
    setClientIdOpen(clientIdStartsOpen(account, next));
    setReplacing(NOT_REPLACING);
  }

  async function save() {
    const problem = agreementProblem(form, { stored: account, clientIdOpen });
    setError(problem);
    if (problem) return;
    setSaving(true);
    try {
      await billingApi.saveBillingAccount(agreementBody(form, { clientIdOpen }));
      toast(T.saved);
      setTest(null);
      onSaved();
    } catch (failure) {
      setError(apiErrorMessage(failure, T.saveFailed));
    } finally {
      setSaving(false);
    }
  }

  async function runTest() {
    setTesting(true);
    try {
      setTest(await billingApi.testBillingAccount());
    } catch (failure) {
      setTest({ ok: false, message: apiErrorMessage(failure, T.testFailed), testedAt: new Date().toISOString() });
    } finally {
      setTesting(false);
      onTested();
    }
  }

  async function readFile(key: "certificatePem" | "privateKeyPem", files: FileList | null) {
    const file = files?.[0];
    set(key, file ? await file.text() : "");
  }

  const numberInput = (key: keyof AgreementForm, label: string, options: { placeholder?: string; hint?: string; maxLength?: number } = {}) => (
    <LabeledField label={label} hint={options.hint}>
      {(id) => <Input id={id} inputMode="numeric" value={form[key] as string} placeholder={options.placeholder} onChange={(event) => digits(key, options.maxLength)(event.target.value)} />}
    </LabeledField>
  );
  const [accountLabel, accountPlaceholder] = T.account[provider];
  const busy = saving || testing;

  return (
    <Card id={BILLING_ACCOUNT_ANCHOR}>
      <CardHeader>
        <CardTitle>{T.title(bank)}</CardTitle>
        <CardDescription>{T.description[provider]}</CardDescription>
      </CardHeader>
      <CardContent className="flex flex-col gap-4">
        <div className="flex flex-col gap-1">
          <span className="text-sm font-medium">{T.bank}</span>
          <div className="flex flex-wrap gap-2">
            {T.bankButtons.map(([value, label]) => (
              <Button key={value} type="button" size="sm" variant={provider === value ? "default" : "outline"} aria-pressed={provider === value} onClick={() => chooseBank(value)}>
                {label}
              </Button>
            ))}
          </div>
        </div>
        <div className="flex flex-col gap-1">
          <span className="text-sm font-medium">{T.environment}</span>
          <div className="flex flex-wrap gap-2">
            {(["homologacao", "producao"] as const).map((value) => (
              <Button key={value} type="button" size="sm" variant={form.environment === value ? "default" : "outline"} aria-pressed={form.environment === value} onClick={() => set("environment", value)}>
                {value === "producao" ? T.production : T.homologation}
              </Button>
            ))}
          </div>
          <p className={cn("text-sm", production ? "text-status-pending" : "text-muted")}>{production ? T.productionWarning(bank) : T.homologationNote}</p>
        </div>

        <div className="grid gap-3 sm:grid-cols-2">
          {provider !== "inter" && numberInput("numeroCliente", T.numeroCliente[provider])}
          {numberInput("numeroContaCorrente", accountLabel, { placeholder: accountPlaceholder })}
          {provider === "bb" && (
            <>
              {numberInput("agencia", T.agencia)}
              {numberInput("numeroCarteira", T.carteira)}
              {numberInput("numeroVariacaoCarteira", T.variacao)}
              {numberInput("nextTituloNumero", T.nextNumber, { placeholder: T.nextNumberPlaceholder, hint: T.nextNumberHint })}
            </>
          )}
          {provider === "sicoob" && numberInput("numeroContratoCobranca", T.contract)}
          <LabeledField label={T.cashAccount}>
            {(id) => (
              <Select
                id={id}
                value={form.cashAccountId}
                onChange={(event) => set("cashAccountId", event.target.value)}
                options={[{ value: "", label: T.cashAccountDefault }, ...cashAccounts.map((each) => ({ value: each.id, label: each.name }))]}
              />
            )}
          </LabeledField>
        </div>

        <div className="flex items-start justify-between gap-4">
          <div>
            <p id="billing-pix-label" className="text-sm font-medium">{T.pix}</p>
            <p className="text-sm text-muted">{T.pixHint[provider]}</p>
          </div>
          <Switch aria-labelledby="billing-pix-label" checked={form.withPix} onCheckedChange={(checked) => set("withPix", checked)} />
        </div>

        {provider === "bb" && (
          <div className="flex flex-col gap-2">
            <span className="text-sm font-medium">{T.afterDue}</span>
            <SegmentedControl
              label={T.afterDueLabel}
              hideLabel
              value={form.afterDueAction}
              onChange={(value) => set("afterDueAction", value)}
              options={[
                { value: AfterDueAction.NONE, label: T.afterDueNone },
                { value: AfterDueAction.PROTEST, label: T.afterDueProtest },
                { value: AfterDueAction.NEGATIVATE, label: T.afterDueNegativate },
              ]}
            />
            {form.afterDueAction !== AfterDueAction.NONE && numberInput("afterDueDays", T.afterDueDays, { maxLength: AFTER_DUE_DIGITS })}
            <p className="text-sm text-muted">
              {T.afterDueText[form.afterDueAction]}
              {T.afterDueTail}
            </p>
          </div>
        )}

        <div className="grid gap-3 sm:grid-cols-2">
          <SecretField
            label={T.clientId[provider]}
            stored={!clientIdOpen}
            onReplace={() => setClientIdOpen(true)}
            value={form.clientId}
            onChange={(value) => set("clientId", value)}
            placeholder={T.clientIdPlaceholder(provider, production)}
            hint={T.clientIdHint(provider)}
          />
          {provider !== "sicoob" && (
            <SecretField
              label={T.clientSecret}
              stored={kept.clientSecret && !replacing.clientSecret}
              onReplace={() => setReplacing((current) => ({ ...current, clientSecret: true }))}
              value={form.clientSecret}
              onChange={(value) => set("clientSecret", value)}
            />
          )}
          {provider === "bb" && (
            <SecretField
              label={T.appKey}
              stored={kept.appKey && !replacing.appKey}
              onReplace={() => setReplacing((current) => ({ ...current, appKey: true }))}
              value={form.appKey}
              onChange={(value) => set("appKey", value)}
            />
          )}
          {provider === "inter" &&
            (kept.certificate && !replacing.certificate ? (
              <SecretField label={T.certificate} stored onReplace={() => setReplacing((current) => ({ ...current, certificate: true }))} value="" onChange={() => {}} />
            ) : (
              <>
                <LabeledField label={T.certificate}>
                  {(id) => <Input id={id} type="file" accept=".crt,.pem" onChange={(event) => void readFile("certificatePem", event.target.files)} />}
                </LabeledField>
                <LabeledField label={T.privateKey}>
                  {(id) => <Input id={id} type="file" accept=".key,.pem" onChange={(event) => void readFile("privateKeyPem", event.target.files)} />}
                </LabeledField>
              </>
            ))}
        </div>

        {provider !== "inter" && (
          <div className="flex flex-col gap-2">
            <Button type="button" variant="link" className="self-start" aria-expanded={advanced} onClick={() => setAdvanced((open) => !open)}>
              {advanced ? T.hideAdvanced : T.advanced}
            </Button>
            {advanced && numberInput("codigoModalidade", T.modalidade, { hint: T.modalidadeHint })}
          </div>
        )}

        {error && (
          <p role="alert" className="text-sm text-status-rejected">
            {error}
          </p>
        )}
        <div className="flex flex-wrap items-center gap-2">
          <Button type="button" onClick={() => void save()} disabled={busy}>
            {saving ? T.saving : T.save}
          </Button>
          <Button type="button" variant="outline" onClick={() => void runTest()} disabled={busy || account === null}>
            {testing ? T.testing : T.test}
          </Button>
        </div>
        {test && (
          <p role="status" className={cn("text-sm", test.ok ? "text-status-authorized" : "text-status-rejected")}>
            {test.ok ? T.testOk(bank) : T.testRefused(test.message)}
          </p>
        )}
        <p className="text-sm text-muted">
          {T.interestBefore}
          <Link className="underline" href={routes.settingsTab("financeiro")}>
            {T.interestLink}
          </Link>
          {T.interestAfter}
        </p>
      </CardContent>
    </Card>
  );
}
