"use client";

import { useEffect, useLayoutEffect, useRef, type ChangeEvent } from "react";
import { Input, type InputProps } from "./input";
import { applyMask, charactersBefore, positionAfterCharacters, type MaskKind } from "./masks";
import { mergeRefs } from "./merge-refs";

export interface MaskedInputProps extends Omit<InputProps, "type"> {
  mask: MaskKind;
}

export function MaskedInput({ mask, value, defaultValue, onChange, ref, ...props }: MaskedInputProps) {
  const inputRef = useRef<HTMLInputElement | null>(null);
  // The caret to put back after React has written the formatted text into the field.
  const pendingCaret = useRef<number | null>(null);
  const controlled = value !== undefined;

  useLayoutEffect(() => {
    const input = inputRef.current;
    const caret = pendingCaret.current;
    if (!input || caret === null) return;
    pendingCaret.current = null;
    if (document.activeElement === input) input.setSelectionRange(caret, caret);
  });

  // A field left to itself keeps its own text; it must follow a change of mask (CPF to CNPJ).
  useEffect(() => {
    const input = inputRef.current;
    if (controlled || !input) return;
    input.value = applyMask(mask, input.value);
  }, [mask, controlled]);

  function handleChange(event: ChangeEvent<HTMLInputElement>) {
    const input = event.target;
    const typed = input.value;
    const charactersToCaret = charactersBefore(mask, typed, input.selectionStart ?? typed.length);
    const formatted = applyMask(mask, typed);
    const caret = positionAfterCharacters(formatted, charactersToCaret);
    input.value = formatted;
    if (document.activeElement === input) input.setSelectionRange(caret, caret);
    pendingCaret.current = caret;
    onChange?.(event);
  }

  return (
    <Input
      ref={mergeRefs(inputRef, ref)}
      type="text"
      // A CNPJ may hold letters: a numeric on-screen keyboard would leave no way to type them.
      inputMode={mask === "cnpj" ? "text" : "numeric"}
      autoComplete="off"
      value={controlled ? applyMask(mask, String(value ?? "")) : undefined}
      defaultValue={!controlled && defaultValue !== undefined ? applyMask(mask, String(defaultValue)) : undefined}
      onChange={handleChange}
      {...props}
    />
  );
}
MaskedInput.displayName = "MaskedInput";
