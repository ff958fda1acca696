import { Label, Textarea } from "@/ui";

export interface ReasonFieldProps {
  id: string;
  label: string;
  placeholder: string;
  maxLength: number;
  value: string;
  onChange: (value: string) => void;
}

// A cancellation's written reason, with the count of what will be sent (the trimmed text).
export function ReasonField({ id, label, placeholder, maxLength, value, onChange }: ReasonFieldProps) {
  return (
    <div className="space-y-1">
      <Label htmlFor={id}>{label}</Label>
      <Textarea id={id} maxLength={maxLength} placeholder={placeholder} value={value} onChange={(event) => onChange(event.target.value)} />
      <p className="text-right text-xs text-muted">{`${value.trim().length}/${maxLength}`}</p>
    </div>
  );
}
