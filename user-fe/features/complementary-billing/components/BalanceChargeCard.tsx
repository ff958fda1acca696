"use client";

import { useEffect, useId, useState } from "react";
import { apiErrorMessage, type SubmissionKeyHandle } from "@/shared/api";
import { formatCurrency, formatDate, shopToday } from "@/shared/format";
import { useToast } from "@/shared/store-context";
import { Button, Card, CardContent, CardHeader, CardTitle, Checkbox, Input, Select } from "@/ui";
import { blingApi, type ComplementaryOrderReconciliation, type ComplementaryOrderResult } from "@/features/erp-connection";
import { useIncomeCategories } from "@/shared/finance-categories";
import { fiscalDocumentMissing, scheduleBody, scheduleProblem } from "../charge-check";
import { blocksSaving } from "../rules";
import { RECONCILIATION_TEXTS as T } from "../texts";
import { ChargeOutcome } from "./ChargeOutcome";
import { ChargeScheduleFields, useChargeSchedule } from "./ChargeScheduleFields";

export interface BalanceChargeCardProps {
  account: ComplementaryOrderReconciliation;
  // Kept by the tab: a charge whose answer was lost goes again under the same key.
  chargeKey: SubmissionKeyHandle;
  onCharged: () => void;
}


// The balance of a reconciled order charged by boletos, covered by the fiscal document that the
// other firm issues for it.
export function BalanceChargeCard({ account, chargeKey, onCharged }: BalanceChargeCardProps) {
  const ids = useId();
  const toast = useToast();
  const [today] = useState(() => shopToday());
  const balance = account.summary.tamoroBalance;
  const categories = useIncomeCategories();
  const [fiscalDocument, setFiscalDocument] = useState("");
  const [categoryId, setCategoryId] = useState("");
  const schedule = useChargeSchedule({ mode: "single", dueDate: account.installments[0]?.dueDate ?? "", firstDue: account.installments[0]?.dueDate ?? today, rows: [] });
  const [confirmed, setConfirmed] = useState(false);
  const [running, setRunning] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [result, setResult] = useState<ComplementaryOrderResult | null>(null);

  useEffect(() => {
    if (categoryId === "" && categories.length > 0) setCategoryId(categories[0]!.id);
  }, [categories, categoryId]);

  if (account.activeCharge) {
    const charge = account.activeCharge;
    return (
      <Card>
        <CardContent>
          <p className="text-sm">{T.activeCharge(formatCurrency(charge.amount), charge.fiscalDocument, formatDate(charge.confirmedAt))}</p>
        </CardContent>
      </Card>
    );
  }

  async function submit() {
    setError(null);
    if (fiscalDocumentMissing(fiscalDocument)) return setError(T.noDocument);
    if (!confirmed) return setError(T.notConfirmed);
    const problem = scheduleProblem(schedule.value, balance, { today, boletos: true, sumText: T.planSum });
    if (problem !== null) return setError(problem);
    const body = { fiscalDocument: fiscalDocument.trim(), accepted: true as const, categoryId, ...scheduleBody(schedule.value) };
    setRunning(true);
    try {
      const charged = await blingApi.saveComplementaryOrder(account.order.number, body, { idempotencyKey: chargeKey.keyFor({ order: account.order.number, body }) });
      chargeKey.forget();
      toast(T.charged);
      setResult(charged);
      onCharged();
    } catch (failure) {
      chargeKey.settle(failure);
      setError(apiErrorMessage(failure, T.chargeFailed));
    } finally {
      setRunning(false);
    }
  }

  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.chargeHeading(formatCurrency(balance))}</CardTitle>
      </CardHeader>
      <CardContent className="flex flex-col gap-4">
        {result !== null ? (
          <>
            <p className="text-sm">{T.result(formatCurrency(result.charge.amount), result.charge.fiscalDocument)}</p>
            <ChargeOutcome titleId={result.charge.titleId} boletos={result.boletos} />
          </>
        ) : blocksSaving(account.summary.issues) ? (
          <p className="text-sm text-status-rejected">{T.cannotCharge}</p>
        ) : (
          <>
            <div className="flex flex-col gap-1">
              <label htmlFor={`${ids}-document`} className="text-sm font-medium">{T.document}</label>
              <Input id={`${ids}-document`} autoComplete="off" maxLength={60} value={fiscalDocument} onChange={(event) => setFiscalDocument(event.target.value)} />
              <p className="text-xs text-muted">{T.documentHint}</p>
            </div>
            <div className="flex flex-col gap-1">
              <label htmlFor={`${ids}-category`} className="text-sm font-medium">{T.category}</label>
              <Select id={`${ids}-category`} value={categoryId} onChange={(event) => setCategoryId(event.target.value)} options={categories.map((category) => ({ value: category.id, label: category.name }))} />
            </div>
            <ChargeScheduleFields total={balance} schedule={schedule} />
            <Checkbox id={`${ids}-confirm`} label={T.confirm} checked={confirmed} onChange={(event) => setConfirmed(event.target.checked)} />
            <Button type="button" className="self-start" disabled={running || balance <= 0 || categoryId === ""} onClick={submit}>
              {running ? T.charging : T.submitCharge}
            </Button>
          </>
        )}
        {error !== null && <p role="alert" className="text-sm text-status-rejected">{error}</p>}
      </CardContent>
    </Card>
  );
}
