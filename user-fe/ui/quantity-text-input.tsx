"use client";

import type { QuantityRules } from "@/shared/format";
import type { InputProps } from "./input";
import { NumberInputShell } from "./number-input-shell";
import { quantityInputProblem } from "./number-entry";
import { useTypedText } from "./use-formatted-input";

export interface QuantityTextInputProps extends Omit<InputProps, "value" | "defaultValue" | "onChange" | "type" | "min">, QuantityRules {
  // The text itself: the page's rules read it with `readTypedQuantity` by the same rules (`min`,
  // `integer`, `decimals`) the field shows. Blank is refused only where the least is above 0.
  value: string;
  onValueChange?: (text: string) => void;
}

export function QuantityTextInput({ value, onValueChange, min = 0, integer = false, decimals, onBlur, ...props }: QuantityTextInputProps) {
  const binding = useTypedText({ value, onValueChange, problem: (text) => quantityInputProblem(text, integer, min, decimals), onBlur });
  return <NumberInputShell type="text" inputMode={integer ? "numeric" : "decimal"} autoComplete="off" {...props} {...binding} />;
}
QuantityTextInput.displayName = "QuantityTextInput";
