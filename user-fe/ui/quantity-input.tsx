"use client";

import type { InputProps } from "./input";
import { NumberInputShell } from "./number-input-shell";
import { formatQuantityInput, parseQuantityInput, quantityInputProblem } from "./number-entry";
import { UI_TEXTS } from "./texts";
import { useFormattedInput } from "./use-formatted-input";

export interface QuantityInputProps extends Omit<InputProps, "value" | "defaultValue" | "onChange" | "type" | "min"> {
  value: number | null | undefined;
  /** Undefined when the field is blank, NaN while its text is refused. */
  onValueChange?: (value: number | undefined) => void;
  min?: number;
  // A whole-number field still reads the separators: a decimal typed in it is shown as refused
  // and handed on as NaN, for the form to refuse, never stripped into a larger number.
  integer?: boolean;
}

export function QuantityInput({
  value,
  onValueChange,
  min = 1,
  integer = false,
  onBlur,
  placeholder,
  ...props
}: QuantityInputProps) {
  const binding = useFormattedInput<number | undefined>({
    value: value ?? undefined,
    onValueChange,
    format: formatQuantityInput,
    parse: (text) => parseQuantityInput(text, { min, integer }),
    problem: (text) => quantityInputProblem(text, integer, min),
    onBlur,
  });
  return (
    <NumberInputShell
      type="text"
      inputMode={integer ? "numeric" : "decimal"}
      autoComplete="off"
      placeholder={placeholder ?? UI_TEXTS.quantityPlaceholder}
      {...props}
      {...binding}
    />
  );
}
QuantityInput.displayName = "QuantityInput";
