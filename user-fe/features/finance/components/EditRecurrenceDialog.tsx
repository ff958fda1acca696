"use client";

import { useEffect, useState } from "react";
import { amountProblem, cn, formatCurrency, fromCents, toCents } from "@/shared/format";
import { useToast } from "@/shared/store-context";
import { DESCRIPTION_MAX } from "@/shared/records";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, Input, Label, MoneyInput, TextLengthHint, useLatestLoad } from "@/ui";
import { financeApi } from "../api";
import type { FinanceCategory, Recurrence } from "../records";
import { EDIT_RECURRENCE_TEXTS as T } from "../recurrence-texts";

export interface EditRecurrenceDialogProps {
  recurrence: Recurrence | null;
  onClose: () => void;
  onSaved: () => void;
}

// Changes the amount, description and category of the occurrences still to come.
export function EditRecurrenceDialog({ recurrence, onClose, onSaved }: EditRecurrenceDialogProps) {
  const toast = useToast();
  // NaN while the field holds a text it refuses (it says why under itself).
  const [amount, setAmount] = useState(0);
  const [description, setDescription] = useState("");
  const [categoryId, setCategoryId] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    if (!recurrence) return;
    setAmount(recurrence.amount);
    setDescription(recurrence.description);
    setCategoryId(recurrence.categoryId);
    setError(null);
  }, [recurrence]);
  const direction = recurrence?.direction === "receivable" ? "in" : "out";
  const { state: categoriesLoad } = useLatestLoad(recurrence ? recurrence.id + ":" + direction : "", () => financeApi.listFinanceCategories({ direction, leavesOnly: true }), {
    delay: "now",
    skip: !recurrence,
  });
  const categories: FinanceCategory[] = categoriesLoad.status === "ready" ? categoriesLoad.value : [];

  async function save() {
    if (!recurrence) return;
    const problem = amountProblem(amount);
    if (problem) return setError(problem);
    if (toCents(amount) <= 0) return setError(T.amountMissing);
    setSaving(true);
    setError(null);
    try {
      // A category not among those loaded is left out rather than sent.
      const chosen = categories.some((category) => category.id === categoryId) ? categoryId : undefined;
      await financeApi.updateRecurrence(recurrence.id, {
        amount: fromCents(toCents(amount)),
        description: description.trim() || recurrence.description,
        ...(chosen ? { categoryId: chosen } : {}),
      });
      toast(T.saved);
      onSaved();
      onClose();
    } catch {
      setError(T.saveFailed);
    } finally {
      setSaving(false);
    }
  }

  return (
    <Dialog open={recurrence !== null} onClose={onClose} position="bottom">
      <DialogHeader title={T.title} onClose={onClose} />
      <DialogBody className="space-y-3">
        {recurrence && <p className="text-sm text-muted-foreground">{T.intro(formatCurrency(recurrence.amount))}</p>}
        <div>
          <Label htmlFor="recurrence-amount">{T.amount}</Label>
          <MoneyInput id="recurrence-amount" value={amount} onValueChange={(next) => setAmount(next ?? 0)} />
        </div>
        <div>
          <Label htmlFor="recurrence-description">{T.description}</Label>
          <Input id="recurrence-description" maxLength={DESCRIPTION_MAX} value={description} onChange={(event) => setDescription(event.target.value)} />
          <TextLengthHint text={description} max={DESCRIPTION_MAX} className="mt-1" />
        </div>
        <div role="group" aria-label={T.category} className="space-y-1">
          <span className="text-sm font-medium">{T.category}</span>
          <div className="flex flex-wrap gap-2">
            {categories.map((category) => (
              <button
                key={category.id}
                type="button"
                aria-pressed={category.id === categoryId}
                className={cn("min-h-11 rounded-full border px-3 text-sm", category.id === categoryId && "border-primary bg-primary text-primary-fg")}
                onClick={() => setCategoryId(category.id)}
              >
                {category.name}
              </button>
            ))}
          </div>
        </div>
        {error && (
          <p role="alert" className="text-sm text-status-rejected">
            {error}
          </p>
        )}
      </DialogBody>
      <DialogFooter className="flex justify-end gap-2">
        <Button variant="outline" onClick={onClose}>
          {T.cancel}
        </Button>
        <Button disabled={saving} onClick={() => void save()}>
          {saving ? T.saving : T.save}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
