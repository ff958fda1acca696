"use client";

import { useState, type FormEvent } from "react";
import type { AssetConfig, CustomerAsset } from "@/shared/records";
import { Button, Input, Label, Textarea } from "@/ui";
import type { CustomerAssetBody } from "../api";
import { assetBody, assetFormValues, assetSaveError, type AssetFormValues } from "../rules";
import { CUSTOMER_TEXTS as T } from "../texts";
import { ErrorAlert } from "./ErrorAlert";

export interface AssetFormProps {
  config: AssetConfig;
  asset: CustomerAsset | null;
  onSave: (body: CustomerAssetBody) => Promise<void>;
  onCancel: () => void;
  // The page's own words for a failed save; by default the customer page's.
  saveErrorText?: (failure: unknown, config: AssetConfig) => string;
}

export function AssetForm({ config, asset, onSave, onCancel, saveErrorText = assetSaveError }: AssetFormProps) {
  const [values, setValues] = useState<AssetFormValues>(() => assetFormValues(asset, config));
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const idPrefix = "asset-" + (asset?.id ?? "new");
  const set = (changes: Partial<AssetFormValues>) => setValues((current) => ({ ...current, ...changes }));

  // A nested <form> is not allowed inside the edit form, so this is a group submitted by its button.
  const submit = async (event?: FormEvent) => {
    event?.preventDefault();
    setSaving(true);
    setError(null);
    try {
      await onSave(assetBody(values));
    } catch (failure) {
      setError(saveErrorText(failure, config));
      setSaving(false);
    }
  };

  return (
    <div role="group" aria-label={config.nounSingular} className="space-y-3 rounded-md border p-3">
      <ErrorAlert text={error} />
      <div className="grid gap-3 sm:grid-cols-2">
        <div className="space-y-1.5">
          <Label htmlFor={`${idPrefix}-identifier`}>{config.identifierLabel}</Label>
          <Input
            id={`${idPrefix}-identifier`}
            className="font-mono uppercase"
            value={values.identifier}
            onChange={(event) => set({ identifier: event.target.value.toUpperCase() })}
          />
        </div>
        <div className="space-y-1.5">
          <Label htmlFor={`${idPrefix}-description`}>{config.descriptionLabel}</Label>
          <Input id={`${idPrefix}-description`} value={values.description} onChange={(event) => set({ description: event.target.value })} />
        </div>
        {config.fields.map((field) => (
          <div key={field.key} className="space-y-1.5">
            <Label htmlFor={`${idPrefix}-${field.key}`}>{field.label}</Label>
            <Input
              id={`${idPrefix}-${field.key}`}
              value={values.attributes[field.key] ?? ""}
              onChange={(event) => set({ attributes: { ...values.attributes, [field.key]: event.target.value } })}
            />
          </div>
        ))}
      </div>
      <div className="space-y-1.5">
        <Label htmlFor={`${idPrefix}-notes`}>{T.notes}</Label>
        <Textarea id={`${idPrefix}-notes`} rows={2} value={values.notes} onChange={(event) => set({ notes: event.target.value })} />
      </div>
      <div className="flex justify-end gap-2">
        <Button type="button" variant="secondary" onClick={onCancel} disabled={saving}>
          {T.cancel}
        </Button>
        <Button type="button" onClick={() => void submit()} disabled={saving || values.description.trim() === ""}>
          {saving ? T.saving : T.assetSave}
        </Button>
      </div>
    </div>
  );
}
