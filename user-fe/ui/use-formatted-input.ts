"use client";

import { useState, type ChangeEvent, type FocusEvent } from "react";

export interface FormattedInputOptions<T> {
  value: T;
  onValueChange?: (value: T) => void;
  format: (value: T) => string;
  parse: (text: string) => T;
  sanitize: (text: string) => string;
  // Why the text as typed cannot be taken (past a bound, a decimal in a whole number), or null.
  problem: (text: string) => string | null;
  onBlur?: (event: FocusEvent<HTMLInputElement>) => void;
}

export interface FormattedInputBinding {
  value: string;
  problem: string | null;
  onChange: (event: ChangeEvent<HTMLInputElement>) => void;
  onBlur: (event: FocusEvent<HTMLInputElement>) => void;
}

// A number field shows what the person types while they type (re-formatting under their fingers
// would move the caret and eat separators) and the tidy form of the value once they leave.
export function useFormattedInput<T>({
  value,
  onValueChange,
  format,
  parse,
  sanitize,
  problem,
  onBlur,
}: FormattedInputOptions<T>): FormattedInputBinding {
  const [raw, setRaw] = useState<string | null>(null);
  const shown = raw ?? format(value);
  return {
    value: shown,
    problem: problem(shown),
    onChange(event) {
      const text = sanitize(event.target.value);
      setRaw(text);
      onValueChange?.(parse(text));
    },
    onBlur(event) {
      setRaw(null);
      onBlur?.(event);
    },
  };
}
