"use client";

import { useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { cnpjCharacters } from "@/shared/format";
import { useToast } from "@/shared/store-context";
import { Dialog, DialogHeader, FormDialogFooter, SchemaForm, type FormFieldConfig } from "@/ui";
import { fiscalIssuersApi, type FiscalIssuer } from "../api";
import { issuerBody, issuerFormSchema, issuerFormValues, UF_LIST, type IssuerFormValues } from "../rules";
import { CRT_OPTIONS, ISSUER_TEXTS as T, REGISTER_FORM_TEXTS } from "../texts";

function issuerFields(editing: boolean): FormFieldConfig[] {
  const fields: FormFieldConfig[] = [
    { name: "cnpj", label: T.labels.cnpj, type: "cnpj", placeholder: T.placeholders.cnpj, disabled: editing, hint: editing ? T.cnpjFixedHint : undefined },
    { name: "ie", label: T.labels.ie },
    { name: "legalName", label: T.labels.legalName },
    { name: "tradeName", label: T.labels.tradeName },
    { name: "uf", label: T.labels.uf, type: "select", placeholder: T.placeholders.uf, options: UF_LIST.map((uf) => ({ value: uf, label: uf })) },
    { name: "ibgeCityCode", label: T.labels.ibgeCityCode, placeholder: T.placeholders.ibgeCityCode },
    { name: "crt", label: T.labels.crt, type: "select", options: CRT_OPTIONS },
  ];
  if (editing) fields.push({ name: "active", label: T.labels.active, type: "checkbox" });
  return fields.map((field) => ({ ...field, idPrefix: "issuer" }));
}

export interface IssuerDialogProps {
  // undefined: closed; null: a new issuer.
  issuer: FiscalIssuer | null | undefined;
  onClose: () => void;
  onSaved: () => void;
}

export function IssuerDialog({ issuer, onClose, onSaved }: IssuerDialogProps) {
  const toast = useToast();
  const [error, setError] = useState<string | null>(null);
  const editing = issuer !== null && issuer !== undefined;

  const save = async (values: IssuerFormValues) => {
    setError(null);
    try {
      if (editing) await fiscalIssuersApi.updateFiscalIssuer(issuer.id, { ...issuerBody(values), active: values.active });
      else await fiscalIssuersApi.createFiscalIssuer({ ...issuerBody(values), cnpj: cnpjCharacters(values.cnpj) });
      toast(editing ? T.updated : T.created);
      onSaved();
      onClose();
    } catch (failure) {
      setError(apiErrorMessage(failure, T.saveFailed));
    }
  };

  return (
    <Dialog open={issuer !== undefined} onClose={onClose}>
      <DialogHeader title={editing ? T.editTitle : T.newTitle} onClose={onClose} />
      {issuer !== undefined && (
        <SchemaForm schema={issuerFormSchema(editing)} defaultValues={issuerFormValues(issuer)} onSubmit={save} fields={issuerFields(editing)} columns={2} hideSubmit>
          {(form) => <FormDialogFooter error={error} editing={editing} submitting={form.formState.isSubmitting} texts={REGISTER_FORM_TEXTS} onCancel={onClose} />}
        </SchemaForm>
      )}
    </Dialog>
  );
}
