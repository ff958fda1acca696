"use client";

import { RotateCcw } from "lucide-react";
import { useId, useRef, useState } from "react";
import { cn } from "@/shared/format";
import { Badge, Button, Input, Label, Textarea } from "@/ui";
import type { NfeField } from "../api";
import { changedText, fieldText, type NfeFieldSpec } from "../rules";
import { NFE_DRAFT_TEXTS as T } from "../texts";

const NUMERIC = new Set(["money", "price", "quantity", "rate"]);

export interface NfeDraftFieldInputProps {
  spec: NfeFieldSpec;
  field: NfeField;
  // Read-only while the draft is locked or a save runs.
  readOnly: boolean;
  // Restore buttons exist only on an editable draft.
  editable: boolean;
  // Grows after a failed save: the input shows the stored value again.
  resetCount: number;
  onSave: (text: string) => void;
  onRestore: () => void;
  multiline?: boolean;
  // A label seen only by assistive technology (inside a table cell).
  hiddenLabel?: boolean;
}

export function NfeDraftFieldInput({ spec, field, readOnly, editable, resetCount, onSave, onRestore, multiline, hiddenLabel }: NfeDraftFieldInputProps) {
  const id = useId();
  const [text, setText] = useState(() => fieldText(field.value));
  // The stored value the text was last set from: a new value, or a failed save, shows the stored
  // value again. Set while rendering, so no typing can land before it and be wiped after.
  const [basis, setBasis] = useState({ value: field.value, resetCount });
  if (basis.value !== field.value || basis.resetCount !== resetCount) {
    setBasis({ value: field.value, resetCount });
    setText(fieldText(field.value));
  }
  // The text last sent for this stored value: Enter saves, and the blur that follows must not
  // send it again.
  const sent = useRef<{ value: NfeField["value"]; resetCount: number; text: string } | null>(null);

  const commit = () => {
    if (readOnly) return;
    const changed = changedText(text, field.value);
    if (changed === null) return;
    const last = sent.current;
    if (last && last.value === field.value && last.resetCount === resetCount && last.text === changed) return;
    sent.current = { value: field.value, resetCount, text: changed };
    onSave(changed);
  };

  const numeric = NUMERIC.has(spec.kind);
  const suggestion = field.suggested === null ? null : fieldText(field.suggested);
  const inputProps = {
    id,
    value: text,
    readOnly,
    title: field.edited ? T.suggestion(suggestion) : undefined,
    placeholder: spec.kind !== "text" ? T.missing : undefined,
    onChange: (event: { target: { value: string } }) => setText(event.target.value),
    onBlur: commit,
  };
  return (
    <div className="space-y-1">
      <div className={cn("flex items-center gap-2", hiddenLabel && "sr-only")}>
        <Label htmlFor={id}>{spec.label}</Label>
        {field.edited ? <Badge variant="warning">{T.edited}</Badge> : fieldText(field.value) !== "" && <Badge variant="muted">{T.suggested}</Badge>}
      </div>
      <div className="flex items-center gap-1">
        {multiline ? (
          <Textarea {...inputProps} rows={3} />
        ) : (
          <Input
            {...inputProps}
            inputMode={numeric ? "decimal" : undefined}
            className={cn(numeric && "text-right", "placeholder:text-status-rejected")}
            onKeyDown={(event) => {
              if (event.key === "Enter") {
                event.preventDefault();
                commit();
              }
            }}
          />
        )}
        {field.edited && editable && (
          <Button type="button" variant="ghost" size="icon" aria-label={T.restoreLabel(spec.label)} title={T.restoreTip(suggestion)} disabled={readOnly} onClick={onRestore}>
            <RotateCcw aria-hidden="true" />
          </Button>
        )}
      </div>
    </div>
  );
}
