"use client";

import { useId, useState } from "react";
import { useToast } from "@/shared/store-context";
import { Button, Input, Label } from "@/ui";
import { copyText } from "@/shared/platform";
import { COPY_FIELD_TEXTS as T } from "../texts";

export interface CopyFieldProps {
  id?: string;
  label: string;
  value: string;
  notice: string;
}

// A read-only value the customer needs (typeable line, Pix code), selected on focus and copied
// with one click; a refused clipboard says how to copy by hand.
export function CopyField({ id, label, value, notice }: CopyFieldProps) {
  const fallbackId = useId();
  const fieldId = id ?? fallbackId;
  const toast = useToast();
  const [failed, setFailed] = useState(false);

  async function copy() {
    const copied = await copyText(value);
    setFailed(!copied);
    if (copied) toast(notice);
  }

  return (
    <div className="space-y-1">
      <Label htmlFor={fieldId}>{label}</Label>
      <div className="flex gap-2">
        <Input id={fieldId} readOnly value={value} onFocus={(event) => event.currentTarget.select()} className="font-mono text-xs" />
        <Button variant="outline" aria-label={T.copyLabel(label)} onClick={() => void copy()}>
          {T.copy}
        </Button>
      </div>
      {failed && (
        <p role="alert" className="text-sm text-status-rejected">
          {T.failed}
        </p>
      )}
    </div>
  );
}
