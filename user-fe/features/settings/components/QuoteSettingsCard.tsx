"use client";

import { useEffect, useState } from "react";
import type { CompanySettings } from "@/shared/records";
import { Button, Card, CardContent, CardDescription, CardHeader, CardTitle, Input, Label } from "@/ui";
import type { SaveCompany } from "../hooks/useSettingsData";
import type { KeyLabel } from "../rules";
import { SETTINGS_TEXTS as T } from "../texts";
import { KeyLabelListEditor } from "./KeyLabelListEditor";

export function QuoteSettingsCard({ company, save }: { company: CompanySettings; save: SaveCompany }) {
  const [validity, setValidity] = useState(String(company.quoteValidityDays));
  useEffect(() => setValidity(String(company.quoteValidityDays)), [company.quoteValidityDays]);

  const commitValidity = () => {
    const days = Number(validity);
    if (validity.trim() === "" || !Number.isFinite(days) || days < 1 || days === company.quoteValidityDays) return;
    void save({ quoteValidityDays: days });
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
            <Input
              id="settings-quote-validity"
              type="number"
              min={1}
              max={365}
              className="w-28"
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
  const [saving, setSaving] = useState(false);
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
      {changed && (
        <div className="flex justify-end">
          <Button
            type="button"
            disabled={saving}
            onClick={async () => {
              setSaving(true);
              await save({ quoteExtraFields: fields });
              setSaving(false);
            }}
          >
            {saving ? T.saving : T.saveFields}
          </Button>
        </div>
      )}
    </div>
  );
}
