"use client";

import { useState } from "react";
import { Button, Input } from "@/ui";
import { addKeyedField, type KeyLabel } from "../rules";
import { SETTINGS_TEXTS as T } from "../texts";

export interface KeyLabelListEditorProps {
  fields: readonly KeyLabel[];
  onChange: (fields: KeyLabel[]) => void;
  separator: "-" | "_";
  // How a row's label input is named: by its position from 1, or by its key.
  rowName: (field: KeyLabel, position: number) => string;
  newFieldLabel: string;
  newFieldPlaceholder?: string;
}

// A list of {key, label} fields: labels edited in place, fields removed, and a new one added with
// Enter or the button. A blank label or one whose key is already listed adds nothing.
export function KeyLabelListEditor({ fields, onChange, separator, rowName, newFieldLabel, newFieldPlaceholder }: KeyLabelListEditorProps) {
  const [typed, setTyped] = useState("");
  const add = () => {
    const next = addKeyedField(fields, typed, separator);
    if (next === null) return;
    onChange(next);
    setTyped("");
  };
  return (
    <div className="flex flex-col gap-2">
      {fields.map((field, index) => (
        <div key={field.key} className="flex items-center gap-2">
          <Input
            aria-label={rowName(field, index + 1)}
            value={field.label}
            onChange={(event) => onChange(fields.map((other) => (other.key === field.key ? { ...other, label: event.target.value } : other)))}
          />
          <Button type="button" variant="outline" size="sm" aria-label={`${T.remove} ${field.label}`} onClick={() => onChange(fields.filter((other) => other.key !== field.key))}>
            {T.remove}
          </Button>
        </div>
      ))}
      <div className="flex items-center gap-2">
        <Input
          aria-label={newFieldLabel}
          placeholder={newFieldPlaceholder ?? newFieldLabel}
          value={typed}
          onChange={(event) => setTyped(event.target.value)}
          onKeyDown={(event) => {
            if (event.key !== "Enter") return;
            event.preventDefault();
            add();
          }}
        />
        <Button type="button" variant="outline" size="sm" onClick={add}>
          {T.add}
        </Button>
      </div>
    </div>
  );
}
