"use client";

import { useState, type ChangeEvent, type FocusEvent } from "react";

export interface FormattedInputOptions<T> {
  value: T;
  onValueChange?: (value: T) => void;
  format: (value: T) => string;
  // What the text hands on; a text that cannot be taken hands on a value the form refuses (NaN).
  parse: (text: string) => T;
  // Why the text as typed cannot be taken (no number, past a bound, a decimal in a whole number), or null.
  problem: (text: string) => string | null;
  onBlur?: (event: FocusEvent<HTMLInputElement>) => void;
}

export interface FormattedInputBinding {
  value: string;
  problem: string | null;
  onChange: (event: ChangeEvent<HTMLInputElement>) => void;
  onBlur: (event: FocusEvent<HTMLInputElement>) => void;
}

interface Typed<T> {
  text: string;
  reported: T;
}

// A number field shows exactly what the person types while they type (re-formatting under their
// fingers would move the caret and eat separators) and the tidy form of the value once they
// leave. A text that cannot be taken stays as typed after leaving too, with its message, so
// nothing typed silently becomes another number. A value the caller sets otherwise (a reset, a
// suggestion) replaces the typed text; a caller that keeps its value (it ignores a refused NaN)
// leaves the text as typed.
export function useFormattedInput<T>({ value, onValueChange, format, parse, problem, onBlur }: FormattedInputOptions<T>): FormattedInputBinding {
  const [typed, setTyped] = useState<Typed<T> | null>(null);
  const [seen, setSeen] = useState<T>(value);
  let current = typed;
  if (!Object.is(seen, value)) {
    setSeen(value);
    if (typed !== null && !Object.is(typed.reported, value)) {
      setTyped(null);
      current = null;
    }
  }
  return {
    value: current?.text ?? format(value),
    // Only typing raises a message: a form that opens with an empty quantity shows no refusal.
    problem: current === null ? null : problem(current.text),
    onChange(event) {
      const text = event.target.value;
      const reported = parse(text);
      setTyped({ text, reported });
      onValueChange?.(reported);
    },
    onBlur(event) {
      setTyped((shown) => (shown !== null && problem(shown.text) === null ? null : shown));
      onBlur?.(event);
    },
  };
}

const keepText = (text: string) => text;

// A field whose page keeps the text itself (its rules read it when they save, by the same reader
// the field shows): what was typed stays exactly as typed, with the reason it is refused under it.
export function useTypedText(options: Omit<FormattedInputOptions<string>, "format" | "parse">): FormattedInputBinding {
  return useFormattedInput<string>({ ...options, format: keepText, parse: keepText });
}
