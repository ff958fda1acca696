import { Check } from "lucide-react";
import { Button, PasswordInput } from "@/ui";
import { AGREEMENT_TEXTS as T } from "../agreement-texts";
import { LabeledField } from "./LabeledField";

export interface SecretFieldProps {
  label: string;
  // A stored credential shows "Configurado" until the user asks to replace it.
  stored: boolean;
  onReplace: () => void;
  value: string;
  onChange: (value: string) => void;
  placeholder?: string;
  hint?: string;
  disabled?: boolean;
}

// A write-only credential: never filled from the server nor by the browser.
export function SecretField({ label, stored, onReplace, value, onChange, placeholder, hint, disabled }: SecretFieldProps) {
  return (
    <LabeledField label={label} hint={hint}>
      {(id) =>
        stored ? (
          <div className="flex items-center gap-2 text-sm">
            <Check aria-hidden className="h-4 w-4 text-status-authorized" />
            <span id={id}>{T.configured}</span>
            <Button type="button" size="sm" variant="outline" onClick={onReplace} disabled={disabled} aria-label={`${T.replace} ${label}`}>
              {T.replace}
            </Button>
          </div>
        ) : (
          <PasswordInput id={id} value={value} onChange={(event) => onChange(event.target.value)} placeholder={placeholder} autoComplete="new-password" disabled={disabled} />
        )
      }
    </LabeledField>
  );
}
