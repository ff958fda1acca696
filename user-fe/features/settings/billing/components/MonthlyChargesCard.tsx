"use client";

import { useCallback, useEffect, useId, useState } from "react";
import { apiErrorMessage, useSubmissionKey } from "@/shared/api";
import { formatCurrency, formatDateOnly } from "@/shared/format";
import { useToast } from "@/shared/store-context";
import { Badge, Button, Card, CardContent, CardHeader, CardTitle } from "@/ui";
import { billingApi, type BillingSubscription, FIRST_BUSINESS_DAY } from "@/features/billing";
import { CHARGES_TEXTS as T } from "../cards-texts";
import { runLabel } from "../subscription-form";
import { NewSubscriptionDialog } from "./NewSubscriptionDialog";
import { RunSubscriptionDialog } from "./RunSubscriptionDialog";

function amountText(subscription: BillingSubscription): string {
  const amount = formatCurrency(subscription.amount);
  return subscription.listAmount !== null ? T.fromTo(formatCurrency(subscription.listAmount), amount) : amount;
}

// The charges the back-end bills every month, with a run on demand and a pause.
export function MonthlyChargesCard() {
  const toast = useToast();
  const titleId = useId();
  const [list, setList] = useState<BillingSubscription[] | null>(null);
  const [failed, setFailed] = useState(false);
  const [creating, setCreating] = useState(false);
  const [running, setRunning] = useState<BillingSubscription | null>(null);
  const createKey = useSubmissionKey();
  const runKey = useSubmissionKey();

  const load = useCallback(() => {
    billingApi.listSubscriptions().then(
      (answer) => {
        setList(answer);
        setFailed(false);
      },
      () => setFailed(true),
    );
  }, []);

  useEffect(() => {
    const timer = setTimeout(load, 0);
    return () => clearTimeout(timer);
  }, [load]);

  async function toggle(subscription: BillingSubscription) {
    try {
      await billingApi.updateSubscription(subscription.id, { active: !subscription.active });
      toast(subscription.active ? T.pausedNotice : T.resumedNotice);
      load();
    } catch (failure) {
      toast(apiErrorMessage(failure, T.changeFailed));
    }
  }

  return (
    <Card role="region" aria-labelledby={titleId}>
      <CardHeader className="flex-row items-start justify-between gap-3">
        <div>
          <CardTitle id={titleId}>{T.title}</CardTitle>
          <p className="text-sm text-muted">{T.intro}</p>
        </div>
        <Button type="button" size="sm" onClick={() => setCreating(true)}>
          {T.add}
        </Button>
      </CardHeader>
      <CardContent className="flex flex-col gap-3">
        {failed && <p role="alert" className="text-sm text-status-rejected">{T.loadFailed}</p>}
        {list?.length === 0 && <p className="text-sm text-muted">{T.empty}</p>}
        {list && list.length > 0 && (
          <ul className="flex flex-col divide-y divide-border">
            {list.map((subscription) => (
              <li key={subscription.id} className="flex flex-wrap items-start justify-between gap-3 py-3 text-sm">
                <div className="flex flex-col gap-0.5">
                  <span className="flex items-center gap-2 font-medium">
                    {subscription.description}
                    {!subscription.active && <Badge variant="warning">{T.paused}</Badge>}
                  </span>
                  <span>
                    {subscription.customerName ?? T.removedCustomer} · {subscription.dueDay === FIRST_BUSINESS_DAY ? T.firstBusinessDay : T.day(subscription.dueDay)} · {amountText(subscription)}
                  </span>
                  <span className="text-muted">
                    {T.next(formatDateOnly(subscription.nextDueDate))}
                    {subscription.lastRun && ` · ${formatDateOnly(subscription.lastRun.dueDate)}: ${runLabel(subscription.lastRun.status)}`}
                  </span>
                  {subscription.lastRun?.message && <span className="text-status-pending">{subscription.lastRun.message}</span>}
                </div>
                <div className="flex gap-2">
                  <Button type="button" size="sm" variant="outline" onClick={() => setRunning(subscription)} aria-label={`${T.runNow}: ${subscription.description}`}>
                    {T.runNow}
                  </Button>
                  <Button type="button" size="sm" variant="outline" onClick={() => void toggle(subscription)} aria-label={`${subscription.active ? T.pause : T.resume}: ${subscription.description}`}>
                    {subscription.active ? T.pause : T.resume}
                  </Button>
                </div>
              </li>
            ))}
          </ul>
        )}
      </CardContent>
      <NewSubscriptionDialog
        open={creating}
        onClose={() => setCreating(false)}
        onCreated={() => {
          setCreating(false);
          load();
        }}
        submission={createKey}
      />
      <RunSubscriptionDialog subscription={running} onClose={() => setRunning(null)} onRan={load} submission={runKey} />
    </Card>
  );
}
