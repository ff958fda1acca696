"use client";

import { Input, type InputProps } from "./input";
import { formatQuantityInput, parseQuantityInput, sanitizeDecimalText, sanitizeIntegerText } from "./number-entry";
import { UI_TEXTS } from "./texts";
import { useFormattedInput } from "./use-formatted-input";

export interface QuantityInputProps extends Omit<InputProps, "value" | "defaultValue" | "onChange" | "type" | "min"> {
  value: number | null | undefined;
  onValueChange?: (value: number) => void;
  min?: number;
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
  const binding = useFormattedInput<number>({
    value: value ?? 0,
    onValueChange,
    format: (quantity) => formatQuantityInput(quantity, integer),
    parse: (text) => parseQuantityInput(text, { min, integer }),
    sanitize: integer ? sanitizeIntegerText : sanitizeDecimalText,
    onBlur,
  });
  return (
    <Input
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
