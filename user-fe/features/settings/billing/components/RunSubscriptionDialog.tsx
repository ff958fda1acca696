"use client";

import { useEffect, useState } from "react";
import { apiErrorMessage, type SubmissionKeyHandle } from "@/shared/api";
import { formatCurrency, formatDateOnly } from "@/shared/format";
import { useToast } from "@/shared/store-context";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, LoadingState } from "@/ui";
import { billingApi, type BillingSubscription, type SubscriptionPreview } from "@/features/billing";
import { CHARGES_TEXTS as T } from "../cards-texts";
import { runOutcome } from "../subscription-form";

export interface RunSubscriptionDialogProps {
  subscription: BillingSubscription | null;
  onClose: () => void;
  // After any answer of a run: the list shows the last run.
  onRan: () => void;
  // Kept by the card, so a run retried after a lost answer, even from a reopened dialog, bills once.
  submission: SubmissionKeyHandle;
}

// Issues the charge's next boleto now, after showing what it will carry.
export function RunSubscriptionDialog({ subscription, onClose, onRan, submission }: RunSubscriptionDialogProps) {
  const toast = useToast();
  const [preview, setPreview] = useState<SubscriptionPreview | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [running, setRunning] = useState(false);
  const id = subscription?.id ?? null;

  // Not useLatestLoad: the preview's failure and the run's share one message, cleared with each subscription.
  useEffect(() => {
    setPreview(null);
    setError(null);
    if (id === null) return;
    let live = true;
    billingApi.previewSubscription(id).then(
      (answer) => live && setPreview(answer),
      (failure) => live && setError(apiErrorMessage(failure, T.previewFailed)),
    );
    return () => {
      live = false;
    };
  }, [id]);

  if (!subscription) return null;

  async function run() {
    if (!subscription || !preview) return;
    const key = submission.keyFor({ subscriptionId: subscription.id, dueDate: preview.dueDate });
    setRunning(true);
    setError(null);
    try {
      const answer = await billingApi.runSubscription(subscription.id, { idempotencyKey: key });
      submission.forget();
      const outcome = runOutcome(answer);
      onRan();
      if (outcome.issued) {
        toast(outcome.notice);
        onClose();
      } else {
        setError(outcome.error);
      }
    } catch (failure) {
      submission.settle(failure);
      setError(apiErrorMessage(failure, T.runFailed));
    } finally {
      setRunning(false);
    }
  }

  const payer = preview?.payer;
  return (
    <Dialog open onClose={onClose}>
      <DialogHeader title={T.runTitle} />
      <DialogBody className="flex flex-col gap-3 text-sm">
        <p className="font-medium">{subscription.description}</p>
        {!preview && !error && <LoadingState size="inline" />}
        {preview && (
          <>
            <p className="text-2xl font-semibold">{formatCurrency(preview.amount)}</p>
            {preview.listAmount !== null && <p>{T.fromToUntilDue(formatCurrency(preview.listAmount), formatCurrency(preview.amount))}</p>}
            <p>{T.dueOn(formatDateOnly(preview.dueDate))}</p>
            <div>
              <p className="font-medium">{T.printed}</p>
              {preview.messageLines.map((line, index) => (
                <p key={index}>{line}</p>
              ))}
              <p className="text-muted">{T.inFinance(preview.titleDescription)}</p>
            </div>
            {payer && (
              <div>
                <p className="font-medium">{payer.name}</p>
                <p>
                  {payer.document} · {payer.address}, {payer.neighborhood}, {payer.city}/{payer.state} · CEP {payer.zipCode}
                </p>
                <p>{preview.email ? T.sendTo(preview.email) : T.noEmail}</p>
              </div>
            )}
            {preview.problems.map((problem) => (
              <p key={problem} className="text-status-pending">
                {problem}
              </p>
            ))}
          </>
        )}
        {error && (
          <p role="alert" className="text-status-rejected">
            {error}
          </p>
        )}
      </DialogBody>
      <DialogFooter>
        <Button type="button" variant="outline" onClick={onClose}>
          {T.cancel}
        </Button>
        <Button type="button" onClick={() => void run()} disabled={!preview || running}>
          {running ? T.running : T.run}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
