"use client";

import { useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import type { StoreUser } from "@/shared/records";
import { typedPercentValue } from "@/shared/format";
import { Button, Dialog, DialogBody, DialogFooter, DialogHeader, Label, PercentInput, Switch } from "@/ui";
import { sellersApi } from "../api";
import { percentText } from "../rules";
import { SETTINGS_TEXTS as T } from "../texts";

export interface SellerDialogProps {
  user: StoreUser;
  onClose: () => void;
  onSaved: (answer: StoreUser) => void;
}

export function SellerDialog({ user, onClose, onSaved }: SellerDialogProps) {
  const [isSeller, setIsSeller] = useState(user.isSeller ?? false);
  const [commission, setCommission] = useState(percentText(user.commissionPercent, "0"));
  const [limit, setLimit] = useState(percentText(user.maxDiscountPercent, ""));
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const submit = async () => {
    setError(null);
    // The commission is always a percentage; a blank limit means no limit, and 0 no discount at all.
    const commissionPercent = typedPercentValue(commission);
    if (commissionPercent === null || commissionPercent === undefined) return setError(T.commissionInvalid);
    const maxDiscountPercent = typedPercentValue(limit);
    if (maxDiscountPercent === undefined) return setError(T.discountInvalid);
    setSaving(true);
    try {
      onSaved(await sellersApi.updateSeller(user.id, { isSeller, commissionPercent, maxDiscountPercent }));
    } catch (failure) {
      setError(apiErrorMessage(failure, T.saveFailed));
      setSaving(false);
    }
  };

  return (
    <Dialog open onClose={onClose}>
      <DialogHeader title={T.sellerDialogTitle(user.name)} onClose={onClose} />
      <DialogBody className="flex flex-col gap-4">
        <div className="flex items-start justify-between gap-4">
          <div>
            <p id="seller-dialog-switch" className="text-sm font-medium">
              {T.isSeller}
            </p>
            <p className="text-sm text-muted">{T.isSellerHint}</p>
          </div>
          <Switch aria-labelledby="seller-dialog-switch" checked={isSeller} onCheckedChange={setIsSeller} />
        </div>
        <div className="grid gap-4 sm:grid-cols-2">
          <div className="flex flex-col gap-1.5">
            <Label htmlFor="seller-dialog-commission">{T.commission}</Label>
            <PercentInput id="seller-dialog-commission" value={commission} message={T.commissionInvalid} disabled={!isSeller} onValueChange={setCommission} />
          </div>
          <div className="flex flex-col gap-1.5">
            <Label htmlFor="seller-dialog-limit">{T.maxDiscount}</Label>
            <PercentInput id="seller-dialog-limit" placeholder={T.noLimit} value={limit} message={T.discountInvalid} disabled={!isSeller} onValueChange={setLimit} />
          </div>
        </div>
        <p className="text-xs text-muted">{T.sellerRulesHint}</p>
        {error && (
          <p role="alert" className="text-sm text-status-rejected">
            {error}
          </p>
        )}
      </DialogBody>
      <DialogFooter>
        <Button type="button" variant="secondary" onClick={onClose}>
          {T.cancel}
        </Button>
        <Button type="button" disabled={saving} onClick={submit}>
          {saving ? T.saving : T.save}
        </Button>
      </DialogFooter>
    </Dialog>
  );
}
