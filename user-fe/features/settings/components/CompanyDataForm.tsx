"use client";

import { useMemo, useState } from "react";
import type { CompanySettings } from "@/shared/records";
import { Card, CardContent, CardHeader, CardTitle, SchemaForm } from "@/ui";
import { COMPANY_FORM_FIELDS, companyFieldShown, companyFormDefaults, companyFormSchema, companyPayload, type NotesOn } from "../company-form";
import type { SaveCompany } from "../hooks/useSettingsData";
import { SETTINGS_TEXTS as T } from "../texts";

export function CompanyDataForm({ company, notes, save }: { company: CompanySettings; notes: NotesOn; save: SaveCompany }) {
  const { nfce, nfse } = notes;
  const fields = useMemo(() => COMPANY_FORM_FIELDS.filter((field) => companyFieldShown(field.name, { nfce, nfse })), [nfce, nfse]);
  const schema = useMemo(() => companyFormSchema({ nfce, nfse }), [nfce, nfse]);
  // Built from the settings as loaded; a later save keeps what the user typed.
  const [defaults] = useState(() => companyFormDefaults(company));
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.companyCard}</CardTitle>
      </CardHeader>
      <CardContent>
        <SchemaForm
          // A schema that changes with the notes needs a form made with it.
          key={`${nfce}-${nfse}`}
          schema={schema}
          defaultValues={defaults}
          fields={fields}
          columns={2}
          submitLabel={T.companySubmit}
          onSubmit={async (values) => {
            await save(companyPayload(values), { saved: T.companySaved, failed: T.companySaveFailed });
          }}
        />
      </CardContent>
    </Card>
  );
}
