"use client";

import { apiErrorMessage } from "@/shared/api";
import { useToast } from "@/shared/store-context";
import { Dialog, DialogHeader, FormDialogFooter, SchemaForm, type FormFieldConfig } from "@/ui";
import { operationNaturesApi, type OperationNature } from "../api";
import { natureBody, natureFormSchema, natureFormValues, OPERATION_PURPOSES } from "../rules";
import { NATURE_TEXTS as T, PURPOSE_LABELS, REGISTER_FORM_TEXTS } from "../texts";
import { useState } from "react";

const FIELDS: readonly FormFieldConfig[] = [
  { name: "description", label: T.labels.description, placeholder: T.placeholders.description, idPrefix: "nature" },
  { name: "cfopInternal", label: T.labels.cfopInternal, placeholder: T.placeholders.cfopInternal, idPrefix: "nature" },
  { name: "cfopInterstate", label: T.labels.cfopInterstate, placeholder: T.placeholders.cfopInterstate, idPrefix: "nature" },
  { name: "csosn", label: T.labels.csosn, placeholder: T.placeholders.csosn, idPrefix: "nature" },
  { name: "cst", label: T.labels.cst, placeholder: T.placeholders.cst, hint: T.cstHint, idPrefix: "nature" },
  {
    name: "purpose",
    label: T.labels.purpose,
    type: "select",
    options: OPERATION_PURPOSES.map((value) => ({ value, label: PURPOSE_LABELS[value] })),
    idPrefix: "nature",
  },
  { name: "useProductTax", label: T.labels.useProductTax, type: "checkbox", hint: T.useProductTaxNote, idPrefix: "nature" },
];

export interface NatureDialogProps {
  // undefined: closed; null: a new nature.
  nature: OperationNature | null | undefined;
  onClose: () => void;
  onSaved: () => void;
}

export function NatureDialog({ nature, onClose, onSaved }: NatureDialogProps) {
  const toast = useToast();
  const [error, setError] = useState<string | null>(null);
  const editing = nature !== null && nature !== undefined;

  const save = async (values: Parameters<typeof natureBody>[0]) => {
    setError(null);
    try {
      const body = natureBody(values);
      if (editing) await operationNaturesApi.updateOperationNature(nature.id, body);
      else await operationNaturesApi.createOperationNature(body);
      toast(editing ? T.updated : T.created);
      onSaved();
      onClose();
    } catch (failure) {
      setError(apiErrorMessage(failure, T.saveFailed));
    }
  };

  return (
    <Dialog open={nature !== undefined} onClose={onClose}>
      <DialogHeader title={editing ? T.editTitle : T.newTitle} onClose={onClose} />
      {nature !== undefined && (
        <SchemaForm schema={natureFormSchema} defaultValues={natureFormValues(nature)} onSubmit={save} fields={FIELDS} hideSubmit>
          {(form) => <FormDialogFooter error={error} editing={editing} submitting={form.formState.isSubmitting} texts={REGISTER_FORM_TEXTS} onCancel={onClose} />}
        </SchemaForm>
      )}
    </Dialog>
  );
}
