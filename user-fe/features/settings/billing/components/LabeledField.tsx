import { useId, type ReactNode } from "react";
import { Label } from "@/ui";

// A label over its control with an optional hint below, or the field's error in its place; the
// control receives the id to label and, with an error, the id of the text that describes it.
export function LabeledField({
  label,
  hint,
  error,
  children,
}: {
  label: string;
  hint?: ReactNode;
  error?: string | null;
  children: (id: string, errorId?: string) => ReactNode;
}) {
  const id = useId();
  const errorId = `${id}-error`;
  return (
    <div className="flex flex-col gap-1">
      <Label htmlFor={id}>{label}</Label>
      {children(id, error ? errorId : undefined)}
      {error ? (
        <p id={errorId} className="text-xs text-status-rejected">
          {error}
        </p>
      ) : (
        hint && <p className="text-xs text-muted">{hint}</p>
      )}
    </div>
  );
}
