"use client";

import { useEffect, useState } from "react";
import type { CompanySettings } from "@/shared/records";
import { Card, CardContent, CardDescription, CardHeader, CardTitle, Label, NumberInputShell } from "@/ui";
import type { SaveCompany } from "../hooks/useSettingsData";
import { readQuoteValidity, type KeyLabel } from "../rules";
import { SETTINGS_TEXTS as T } from "../texts";
import { KeyLabelListEditor } from "./KeyLabelListEditor";
import { PendingSaveButton } from "./PendingSaveButton";

export function QuoteSettingsCard({ company, save }: { company: CompanySettings; save: SaveCompany }) {
  const [validity, setValidity] = useState(String(company.quoteValidityDays));
  // Said only once the person leaves the field: a refused number stays as typed with its reason, and nothing is saved.
  const [problem, setProblem] = useState<string | null>(null);
  useEffect(() => {
    setValidity(String(company.quoteValidityDays));
    setProblem(null);
  }, [company.quoteValidityDays]);

  const commitValidity = () => {
    const read = readQuoteValidity(validity);
    setProblem("problem" in read ? read.problem : null);
    if ("problem" in read || read.days === company.quoteValidityDays) return;
    void save({ quoteValidityDays: read.days });
  };

  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.quoteCard}</CardTitle>
      </CardHeader>
      <CardContent className="flex flex-col gap-6">
        <div className="flex flex-col gap-1.5">
          <Label htmlFor="settings-quote-validity">{T.quoteValidity}</Label>
          <div className="flex items-center gap-2">
            <NumberInputShell
              id="settings-quote-validity"
              type="text"
              inputMode="numeric"
              autoComplete="off"
              className="w-28"
              problem={problem}
              value={validity}
              onChange={(event) => setValidity(event.target.value)}
              onBlur={commitValidity}
            />
            <span className="text-sm text-muted">{T.quoteValidityUnit}</span>
          </div>
        </div>
        <QuoteExtraFieldsEditor saved={company.quoteExtraFields ?? []} save={save} />
      </CardContent>
    </Card>
  );
}

function QuoteExtraFieldsEditor({ saved, save }: { saved: KeyLabel[]; save: SaveCompany }) {
  const [fields, setFields] = useState<KeyLabel[]>(saved);
  useEffect(() => setFields(saved), [saved]);
  const changed = JSON.stringify(fields) !== JSON.stringify(saved);
  return (
    <div className="flex flex-col gap-3">
      <div>
        <p className="text-sm font-medium">{T.quoteFieldsTitle}</p>
        <CardDescription>{T.quoteFieldsHint}</CardDescription>
      </div>
      <KeyLabelListEditor
        fields={fields}
        onChange={setFields}
        separator="-"
        rowName={(_field, position) => `${T.fieldLabel} ${position}`}
        newFieldLabel={T.newField}
      />
      {changed && <PendingSaveButton label={T.saveFields} onSave={() => save({ quoteExtraFields: fields })} />}
    </div>
  );
}
