"use client";

import { useEffect, useState } from "react";
import { apiErrorMessage, type SubmissionKeyHandle } from "@/shared/api";
import { useToast } from "@/shared/store-context";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, Input, MoneyInput, Select, Switch } from "@/ui";
import { billingApi, FIRST_BUSINESS_DAY } from "@/features/billing";
import { useIncomeCategories } from "@/shared/finance-categories";
import { keepDigits } from "../agreement-form";
import { CHARGES_TEXTS as T } from "../cards-texts";
import { MAX_DESCRIPTION_LENGTH, NEW_SUBSCRIPTION_DEFAULTS, subscriptionBody, subscriptionProblem, type NewSubscriptionForm } from "../subscription-form";
import { CustomerChooser } from "./CustomerChooser";
import { LabeledField } from "./LabeledField";

export interface NewSubscriptionDialogProps {
  open: boolean;
  onClose: () => void;
  onCreated: () => void;
  // Kept by the card, so a dialog reopened after a lost answer sends the same key.
  submission: SubmissionKeyHandle;
}

const DUE_DAY_OPTIONS = [
  { value: String(FIRST_BUSINESS_DAY), label: T.firstBusinessDay },
  ...Array.from({ length: 28 }, (_, index) => ({ value: String(index + 1), label: T.dueDayOption(index + 1) })),
];

export function NewSubscriptionDialog({ open, onClose, onCreated, submission }: NewSubscriptionDialogProps) {
  const toast = useToast();
  const categories = useIncomeCategories(open);
  const [form, setForm] = useState<NewSubscriptionForm>(NEW_SUBSCRIPTION_DEFAULTS);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const set = <K extends keyof NewSubscriptionForm>(key: K, value: NewSubscriptionForm[K]) => setForm((current) => ({ ...current, [key]: value }));

  // The first category is chosen once the list arrives, unless one already is.
  useEffect(() => {
    setForm((current) => (current.categoryId === "" && categories[0] ? { ...current, categoryId: categories[0].id } : current));
  }, [categories]);

  async function create() {
    const problem = subscriptionProblem(form);
    setError(problem);
    if (problem) return;
    const body = subscriptionBody(form);
    setSaving(true);
    try {
      await billingApi.createSubscription(body, { idempotencyKey: submission.keyFor(body) });
      submission.forget();
      toast(T.created);
      setForm(NEW_SUBSCRIPTION_DEFAULTS);
      onCreated();
    } catch (failure) {
      submission.settle(failure);
      setError(apiErrorMessage(failure, T.saveFailed));
    } finally {
      setSaving(false);
    }
  }

  return (
    <Dialog open={open} onClose={onClose} position="bottom">
      <DialogHeader title={T.newTitle} />
      <DialogBody className="flex flex-col gap-3">
        <LabeledField label={T.customer}>{(id) => <CustomerChooser id={id} value={form.customer} onChange={(customer) => set("customer", customer)} />}</LabeledField>
        <LabeledField label={T.description}>
          {(id) => <Input id={id} maxLength={MAX_DESCRIPTION_LENGTH} value={form.description} placeholder={T.descriptionPlaceholder} onChange={(event) => set("description", event.target.value)} />}
        </LabeledField>
        <LabeledField label={T.category}>
          {(id) => <Select id={id} value={form.categoryId} onChange={(event) => set("categoryId", event.target.value)} options={categories.map((category) => ({ value: category.id, label: category.name }))} />}
        </LabeledField>
        <div className="grid gap-3 sm:grid-cols-2">
          <LabeledField label={T.amount}>{(id) => <MoneyInput id={id} value={form.amount} onValueChange={(amount = 0) => set("amount", amount)} />}</LabeledField>
          <LabeledField label={T.listAmount} hint={T.listAmountHint}>
            {(id) => <MoneyInput id={id} value={form.listAmount} onValueChange={(listAmount = 0) => set("listAmount", listAmount)} />}
          </LabeledField>
          <LabeledField label={T.dueDay}>{(id) => <Select id={id} value={form.dueDay} onChange={(event) => set("dueDay", event.target.value)} options={DUE_DAY_OPTIONS} />}</LabeledField>
          <LabeledField label={T.leadDays}>
            {(id) => <Input id={id} inputMode="numeric" value={form.leadDays} onChange={(event) => set("leadDays", keepDigits(event.target.value, 2))} />}
          </LabeledField>
          <LabeledField label={T.firstDue}>{(id) => <Input id={id} type="date" value={form.nextDueDate} onChange={(event) => set("nextDueDate", event.target.value)} />}</LabeledField>
        </div>
        <div className="flex items-center justify-between gap-4">
          <span id="new-subscription-active" className="text-sm font-medium">{T.active}</span>
          <Switch aria-labelledby="new-subscription-active" checked={form.active} onCheckedChange={(active) => set("active", active)} />
        </div>
        {error && (
          <p role="alert" className="text-sm text-status-rejected">
            {error}
          </p>
        )}
      </DialogBody>
      <DialogFooter>
        <Button type="button" variant="outline" onClick={onClose}>
          {T.cancel}
        </Button>
        <Button type="button" onClick={() => void create()} disabled={saving}>
          {saving ? T.saving : T.create}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
