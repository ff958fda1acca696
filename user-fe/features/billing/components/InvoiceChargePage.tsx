"use client";

import Link from "next/link";
import { useSearchParams } from "next/navigation";
import { useCallback, useEffect, useRef, useState, type FormEvent } from "react";
import { apiErrorMessage, mayHaveBeenBooked, useSubmissionKey } from "@/shared/api";
import { formatCurrency, formatDateOnly, formatDocumentDigits, shopToday } from "@/shared/format";
import { routes } from "@/shared/routes";
import { AlertLine, Button, Card, CardContent, Input, Label, PageHeader, Select, useLatestLoad } from "@/ui";
import { type AfterDueChoice, afterDueOverride, type AfterDueRule, AfterDueSelect, DEFAULT_AFTER_DUE_DAYS, STORE_DEFAULT_AFTER_DUE, storeAfterDueRule } from "@/shared/installments";
import { INVOICE_UNIT_OPTIONS, InvoiceCandidatesPicker, type InvoiceCandidate, type InvoiceUnit } from "@/features/erp-connection";
import { useIncomeCategories } from "@/shared/finance-categories";
import { billingApi } from "../api";
import { blingInvoicePageUrl, duplicatasProblem } from "../invoice-charge-rules";
import { INVOICE_CHARGE_TEXTS as T } from "../invoice-charge-texts";
import type { InvoiceChargeInput, InvoiceChargeLookup } from "../records";
import { TitleBoletosDialog } from "./TitleBoletosDialog";

type Running = "lookup" | "charge" | null;

function BlingLink({ id, label }: { id: string; label: string }) {
  return (
    <Button asChild variant="secondary" size="sm">
      <a href={blingInvoicePageUrl(id)} target="_blank" rel="noopener noreferrer">
        {label}
      </a>
    </Button>
  );
}

export function InvoiceChargePage() {
  const nf = useSearchParams().get("nf") ?? "";
  const categories = useIncomeCategories();
  const [text, setText] = useState(nf);
  const [unit, setUnit] = useState<InvoiceUnit>("");
  const [categoryId, setCategoryId] = useState("");
  const { state: account } = useLatestLoad("account", () => billingApi.getBillingAccount(), { delay: "now" });
  const storeRule: AfterDueRule | null = account.status === "ready" ? storeAfterDueRule(account.value) : null;
  const [afterDue, setAfterDue] = useState<AfterDueChoice>(STORE_DEFAULT_AFTER_DUE);
  const [afterDueDays, setAfterDueDays] = useState(String(DEFAULT_AFTER_DUE_DAYS));
  const [result, setResult] = useState<InvoiceChargeLookup | null>(null);
  const [candidates, setCandidates] = useState<InvoiceCandidate[]>([]);
  const [failures, setFailures] = useState<string[]>([]);
  const [running, setRunning] = useState<Running>(null);
  const [error, setError] = useState<string | null>(null);
  const [dialogTitleId, setDialogTitleId] = useState<string | null>(null);
  const chargeKey = useSubmissionKey();
  const busy = useRef(false);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  useEffect(() => {
    if (categoryId === "" && categories.length > 0) setCategoryId(categories[0]!.id);
  }, [categories, categoryId]);

  const lookup = useCallback(async (query: { q: string; unit?: string } | { id: string }) => {
    if (busy.current) return;
    busy.current = true;
    setRunning("lookup");
    setError(null);
    setFailures([]);
    setResult(null);
    setCandidates([]);
    try {
      const answer = await billingApi.lookupInvoiceForCharge(query);
      if (!mounted.current) return;
      if ("candidates" in answer) setCandidates(answer.candidates);
      else setResult(answer);
    } catch (failure) {
      if (mounted.current) setError(apiErrorMessage(failure, T.lookupFailed));
    } finally {
      busy.current = false;
      if (mounted.current) setRunning(null);
    }
  }, []);

  const searchText = (typed: string) => void lookup({ q: typed.trim(), unit: unit || undefined });

  useEffect(() => {
    if (nf.trim() !== "") void lookup({ q: nf.trim() });
  }, [nf, lookup]);

  const charge = async () => {
    if (!result || busy.current || categoryId === "") return;
    setError(null);
    const planProblem = duplicatasProblem(result, shopToday());
    if (planProblem) {
      setError(planProblem);
      return;
    }
    const body: InvoiceChargeInput = { blingInvoiceId: result.blingInvoiceId, categoryId };
    if (storeRule && afterDue !== STORE_DEFAULT_AFTER_DUE) {
      const override = afterDueOverride(afterDue, afterDueDays);
      if (override.kind === "invalid") {
        setError(override.message);
        return;
      }
      if (override.kind === "override") Object.assign(body, override.fields);
    }
    busy.current = true;
    setRunning("charge");
    try {
      const answer = await billingApi.createInvoiceCharges(body, { idempotencyKey: chargeKey.keyFor(body) });
      chargeKey.forget();
      if (!mounted.current) return;
      setFailures(answer.boletos.filter((outcome) => outcome.outcome === "falhou").map((outcome) => T.failedBoleto(outcome.number, outcome.message)));
      setResult({ ...result, chargedTitleId: answer.titleId });
      setDialogTitleId(answer.titleId);
    } catch (failure) {
      chargeKey.settle(failure);
      if (!mounted.current) return;
      setError(apiErrorMessage(failure, T.chargeFailed));
      // The answer may be lost after the title was made: read the NF again before offering anything.
      if (mayHaveBeenBooked(failure)) {
        billingApi.lookupInvoiceForCharge({ id: result.blingInvoiceId }).then(
          (again) => mounted.current && !("candidates" in again) && again.chargedTitleId && setResult(again),
          () => {},
        );
      }
    } finally {
      busy.current = false;
      if (mounted.current) setRunning(null);
    }
  };

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (text.trim() !== "") searchText(text);
  };

  const charged = result?.chargedTitleId ?? null;
  const blocked = result !== null && result.blocking.length > 0;
  return (
    <div className="space-y-4">
      <PageHeader title={T.title} subtitle={T.subtitle} />
      <form className="flex flex-wrap items-end gap-3" onSubmit={submit}>
        <div className="space-y-1">
          <Label htmlFor="nf-query">{T.query}</Label>
          <Input id="nf-query" inputMode="numeric" className="w-80" value={text} onChange={(event) => setText(event.target.value)} />
        </div>
        <div className="space-y-1">
          <Label htmlFor="nf-unit">{T.unit}</Label>
          <Select id="nf-unit" options={INVOICE_UNIT_OPTIONS} value={unit} onChange={(event) => setUnit(event.target.value as InvoiceUnit)} />
        </div>
        <Button type="submit" disabled={running !== null || text.trim() === ""}>
          {running === "lookup" ? T.searching : T.search}
        </Button>
      </form>
      <AlertLine>{error}</AlertLine>
      {candidates.length > 0 && (
        <InvoiceCandidatesPicker
          candidates={candidates}
          busy={running !== null}
          onPick={(blingInvoiceId) => void lookup({ id: blingInvoiceId })}
        />
      )}
      {result && (
        <Card>
          <CardContent className="space-y-3 pt-6 text-sm">
            <div className="flex flex-wrap items-center justify-between gap-3">
              <h2 className="text-lg font-semibold">{T.heading(result.number, result.series)}</h2>
              <BlingLink id={result.blingInvoiceId} label={T.openInBling} />
            </div>
            {result.issueDate && <p>{T.issuedOn(formatDateOnly(result.issueDate))}</p>}
            {result.accessKey && <p className="font-mono text-xs">{T.key(result.accessKey)}</p>}
            <p>
              {T.customer}
              <strong>{result.customer.name}</strong>
              {result.customer.document ? ` · ${formatDocumentDigits(result.customer.document)}` : ""}
              {result.customer.email ? ` · ${result.customer.email}` : ""}
            </p>
            {result.installments.length > 0 && (
              <table className="w-full max-w-lg text-sm">
                <caption className="text-left text-xs text-muted">{T.duplicatas}</caption>
                <thead>
                  <tr className="text-left text-xs text-muted">
                    <th className="py-1">{T.colDuplicata}</th>
                    <th className="py-1">{T.colDue}</th>
                    <th className="py-1 text-right">{T.colAmount}</th>
                  </tr>
                </thead>
                <tbody>
                  {result.installments.map((row) => (
                    <tr key={row.number} className="border-t border-border">
                      <td className="py-1">{row.number}</td>
                      <td className="py-1">{formatDateOnly(row.dueDate)}</td>
                      <td className="py-1 text-right tabular-nums">{formatCurrency(row.amount)}</td>
                    </tr>
                  ))}
                </tbody>
              </table>
            )}
            <p className="font-medium">{T.total(formatCurrency(result.total))}</p>
            {result.blocking.map((blocking) => (
              <AlertLine key={blocking}>{blocking}</AlertLine>
            ))}
            {blocked && !charged && (
              <div className="flex flex-wrap gap-2">
                <BlingLink id={result.blingInvoiceId} label={T.fixInBling} />
                <Button type="button" variant="secondary" size="sm" disabled={running !== null} onClick={() => searchText(text)}>
                  {T.searchAgain}
                </Button>
              </div>
            )}
            {failures.map((failure) => (
              <AlertLine key={failure}>{failure}</AlertLine>
            ))}
            {charged ? (
              <div className="flex flex-wrap items-center gap-2">
                <p className="font-medium text-status-authorized">{T.charged}</p>
                <Button type="button" size="sm" onClick={() => setDialogTitleId(charged)}>
                  {T.seeBoletos}
                </Button>
                <Button asChild variant="secondary" size="sm">
                  <Link href={routes.financeiro.contas}>{T.seeAccounts}</Link>
                </Button>
              </div>
            ) : (
              !blocked && (
                <div className="space-y-3">
                  {storeRule && (
                    <AfterDueSelect idPrefix="nf" storeAfterDue={storeRule} value={afterDue} days={afterDueDays} onChange={setAfterDue} onDaysChange={setAfterDueDays} />
                  )}
                  <div className="max-w-sm space-y-1">
                    <Label htmlFor="nf-category">{T.category}</Label>
                    <Select
                      id="nf-category"
                      options={categories.map((category) => ({ value: category.id, label: category.name }))}
                      value={categoryId}
                      onChange={(event) => setCategoryId(event.target.value)}
                    />
                  </div>
                  <Button type="button" disabled={running !== null || categoryId === ""} onClick={() => void charge()}>
                    {running === "charge" ? T.generating : T.generate(result.installments.length)}
                  </Button>
                </div>
              )
            )}
          </CardContent>
        </Card>
      )}
      <TitleBoletosDialog titleId={dialogTitleId} onClose={() => setDialogTitleId(null)} />
    </div>
  );
}
