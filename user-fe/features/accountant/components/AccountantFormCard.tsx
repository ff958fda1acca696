"use client";

import { useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { useToast } from "@/shared/store-context";
import { Card, CardContent, CardHeader, CardTitle, SchemaForm, type FormFieldConfig } from "@/ui";
import { accountantApi } from "../api";
import type { AccountantSettings } from "../records";
import { accountantBody, accountantDefaults, accountantSchema } from "../rules";
import { ACCOUNTANT_TEXTS as T } from "../texts";

const FIELDS: readonly FormFieldConfig[] = [
  { name: "name", label: T.name, idPrefix: "accountant" },
  { name: "email", label: T.email, type: "email", idPrefix: "accountant" },
  { name: "office", label: T.office, idPrefix: "accountant" },
  { name: "linkValidityDays", label: T.linkValidityDays, type: "number", hint: T.linkValidityHint, idPrefix: "accountant" },
  { name: "autoSendEnabled", label: T.autoSendEnabled, type: "checkbox", idPrefix: "accountant" },
  { name: "autoSendDay", label: T.autoSendDay, type: "number", hint: T.autoSendDayHint, idPrefix: "accountant" },
];

// The form is rebuilt when the saved accountant changes; a failed save leaves it as typed and says so.
export function AccountantFormCard({ accountant, onSaved }: { accountant: AccountantSettings | null; onSaved: (saved: AccountantSettings) => void }) {
  const toast = useToast();
  const [error, setError] = useState<string | null>(null);
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.formTitle}</CardTitle>
      </CardHeader>
      <CardContent>
        <SchemaForm
          key={accountant?.id ?? "new"}
          schema={accountantSchema}
          defaultValues={accountantDefaults(accountant)}
          fields={FIELDS}
          columns={2}
          submitLabel={T.save}
          onSubmit={async (values) => {
            setError(null);
            try {
              onSaved(await accountantApi.saveAccountant(accountantBody(values)));
              toast(T.saved);
            } catch (failure) {
              setError(apiErrorMessage(failure, T.saveFailed));
            }
          }}
        >
          {error && (
            <p role="alert" className="text-sm text-status-rejected">
              {error}
            </p>
          )}
        </SchemaForm>
      </CardContent>
    </Card>
  );
}
