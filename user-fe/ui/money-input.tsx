"use client";

import type { InputProps } from "./input";
import { NumberInputShell } from "./number-input-shell";
import { formatMoneyInput, moneyInputProblem, moneyInputValue } from "./number-entry";
import { UI_TEXTS } from "./texts";
import { useFormattedInput } from "./use-formatted-input";

export interface MoneyInputProps extends Omit<InputProps, "value" | "defaultValue" | "onChange" | "type"> {
  value: number | null | undefined;
  /** Undefined when the field is blank, NaN while its text is refused. */
  onValueChange?: (value: number | undefined) => void;
}

export function MoneyInput({ value, onValueChange, onBlur, placeholder, ...props }: MoneyInputProps) {
  const binding = useFormattedInput<number | undefined>({
    value: value ?? undefined,
    onValueChange,
    format: formatMoneyInput,
    parse: moneyInputValue,
    problem: moneyInputProblem,
    onBlur,
  });
  return (
    <NumberInputShell
      type="text"
      inputMode="decimal"
      autoComplete="off"
      placeholder={placeholder ?? UI_TEXTS.moneyPlaceholder}
      {...props}
      {...binding}
    />
  );
}
MoneyInput.displayName = "MoneyInput";
