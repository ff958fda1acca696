"use client";

import type { AmountRules } from "@/shared/format";
import type { InputProps } from "./input";
import { NumberInputShell } from "./number-input-shell";
import { moneyInputProblem } from "./number-entry";
import { UI_TEXTS } from "./texts";
import { useTypedText } from "./use-formatted-input";

export interface MoneyTextInputProps extends Omit<InputProps, "value" | "defaultValue" | "onChange" | "type">, AmountRules {
  // The text itself, not a number: where blank means "not given" (a cost left open, the cash
  // handed over) it is not 0, and the page's rules read it with `readTypedAmount` by the same
  // rules (`signed`, `decimals`) the field shows.
  value: string;
  onValueChange?: (text: string) => void;
}

// A money field whose page keeps the text: what was typed stays as typed, and a text the money
// rule refuses (no number, a minus where no debt may be, past the bound, a decimal too many)
// shows the reason under it.
export function MoneyTextInput({ value, onValueChange, signed, decimals, onBlur, placeholder, ...props }: MoneyTextInputProps) {
  const binding = useTypedText({ value, onValueChange, problem: (text) => moneyInputProblem(text, { signed, decimals }), onBlur });
  return <NumberInputShell type="text" inputMode="decimal" autoComplete="off" placeholder={placeholder ?? UI_TEXTS.moneyPlaceholder} {...props} {...binding} />;
}
MoneyTextInput.displayName = "MoneyTextInput";
