import type { Ref, SelectHTMLAttributes } from "react";
import { cn } from "@/shared/format";
import { inputClassName } from "./input-classes";

export interface SelectOption {
  value: string;
  label: string;
}

export interface SelectProps extends SelectHTMLAttributes<HTMLSelectElement> {
  options: readonly SelectOption[];
  placeholder?: string;
  ref?: Ref<HTMLSelectElement>;
}

export function Select({ options, placeholder, className, ref, ...props }: SelectProps) {
  return (
    <select ref={ref} className={cn(inputClassName, "cursor-pointer pr-8", className)} {...props}>
      {placeholder !== undefined && (
        <option value="" disabled>
          {placeholder}
        </option>
      )}
      {options.map((option) => (
        <option key={option.value} value={option.value}>
          {option.label}
        </option>
      ))}
    </select>
  );
}
Select.displayName = "Select";
