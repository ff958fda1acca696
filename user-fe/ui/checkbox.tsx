import { useId, type InputHTMLAttributes, type ReactNode, type Ref } from "react";
import { cn } from "@/shared/format";

export interface CheckboxProps extends Omit<InputHTMLAttributes<HTMLInputElement>, "type"> {
  label?: ReactNode;
  ref?: Ref<HTMLInputElement>;
}

export function Checkbox({ label, id, className, ref, ...props }: CheckboxProps) {
  // The label names the box through the id, so a caller that passes none still gets a named box.
  const generatedId = useId();
  const boxId = id ?? generatedId;
  const box = (
    <input
      ref={ref}
      id={boxId}
      type="checkbox"
      className={cn(
        "size-4 shrink-0 cursor-pointer rounded-sm border border-border-strong accent-[var(--primary)] focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-primary disabled:cursor-not-allowed disabled:opacity-50",
        label === undefined && className,
      )}
      {...props}
    />
  );
  if (label === undefined) return box;
  return (
    <div className={cn("flex items-center gap-2", className)}>
      {box}
      <label htmlFor={boxId} className="cursor-pointer text-sm text-foreground">
        {label}
      </label>
    </div>
  );
}
Checkbox.displayName = "Checkbox";
