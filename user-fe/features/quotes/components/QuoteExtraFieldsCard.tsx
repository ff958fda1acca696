"use client";

import { Card, CardContent, CardHeader, CardTitle, Input, Label } from "@/ui";
import { QUOTE_EDITOR_TEXTS as T } from "../editor-texts";

export interface QuoteExtraFieldsCardProps {
  fields: readonly { key: string; label: string }[];
  values: Record<string, string>;
  onChange: (key: string, value: string) => void;
}

export function QuoteExtraFieldsCard({ fields, values, onChange }: QuoteExtraFieldsCardProps) {
  if (fields.length === 0) return null;
  return (
    <Card>
      <CardHeader>
        <CardTitle>{T.extraCard}</CardTitle>
      </CardHeader>
      <CardContent className="grid gap-3 sm:grid-cols-2">
        {fields.map((field) => (
          <div key={field.key} className="space-y-1.5">
            <Label htmlFor={`quote-extra-${field.key}`}>{field.label}</Label>
            <Input id={`quote-extra-${field.key}`} value={values[field.key] ?? ""} onChange={(event) => onChange(field.key, event.target.value)} />
          </div>
        ))}
      </CardContent>
    </Card>
  );
}
