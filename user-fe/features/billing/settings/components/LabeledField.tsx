import { useId, type ReactNode } from "react";
import { Label } from "@/ui";

// A label over its control with an optional hint below; the control receives the id to label.
export function LabeledField({ label, hint, children }: { label: string; hint?: ReactNode; children: (id: string) => ReactNode }) {
  const id = useId();
  return (
    <div className="flex flex-col gap-1">
      <Label htmlFor={id}>{label}</Label>
      {children(id)}
      {hint && <p className="text-xs text-muted">{hint}</p>}
    </div>
  );
}
