"use client";

import { useId, useRef, type KeyboardEvent } from "react";
import { cn } from "@/shared/format";

export interface SegmentedOption<T extends string> {
  value: T;
  label: string;
  hint?: string;
  disabled?: boolean;
}

export interface SegmentedControlProps<T extends string> {
  label: string;
  value: T | null | undefined;
  onChange: (value: T) => void;
  options: readonly SegmentedOption<T>[];
  hideLabel?: boolean;
  className?: string;
}

const NEXT_KEYS = ["ArrowRight", "ArrowDown"];
const PREVIOUS_KEYS = ["ArrowLeft", "ArrowUp"];

/** The option reached from `from` one step at a time, skipping disabled ones; at most one turn. */
function nextEnabledIndex(options: readonly { disabled?: boolean }[], from: number, step: 1 | -1): number | null {
  for (let moved = 1; moved <= options.length; moved += 1) {
    const index = (((from + step * moved) % options.length) + options.length) % options.length;
    if (!options[index]!.disabled) return index;
  }
  return null;
}

// A radio group drawn as joined buttons: one stop in the tab order (the chosen option, or the
// first enabled one when none is chosen) and the arrow keys to move and choose.
export function SegmentedControl<T extends string>({ label, value, onChange, options, hideLabel, className }: SegmentedControlProps<T>) {
  const labelId = useId();
  const buttons = useRef<(HTMLButtonElement | null)[]>([]);
  const selected = options.findIndex((option) => option.value === value);
  const tabStop = selected >= 0 ? selected : options.findIndex((option) => !option.disabled);

  const onKeyDown = (event: KeyboardEvent, index: number) => {
    const step = NEXT_KEYS.includes(event.key) ? 1 : PREVIOUS_KEYS.includes(event.key) ? -1 : 0;
    if (step === 0) return;
    event.preventDefault();
    const target = nextEnabledIndex(options, index, step);
    if (target === null) return;
    onChange(options[target]!.value);
    buttons.current[target]?.focus();
  };

  return (
    <div className={cn("flex flex-col gap-1", className)}>
      <span id={labelId} className={cn("text-sm font-medium", hideLabel && "sr-only")}>
        {label}
      </span>
      <div role="radiogroup" aria-labelledby={labelId} className="inline-flex flex-wrap gap-1 rounded-md border border-border p-1">
        {options.map((option, index) => {
          const checked = index === selected;
          return (
            <button
              key={option.value}
              ref={(element) => {
                buttons.current[index] = element;
              }}
              type="button"
              role="radio"
              aria-checked={checked}
              disabled={option.disabled}
              tabIndex={index === tabStop ? 0 : -1}
              onClick={() => onChange(option.value)}
              onKeyDown={(event) => onKeyDown(event, index)}
              className={cn(
                "flex min-h-11 flex-1 flex-col items-center justify-center rounded px-3 text-sm disabled:opacity-50",
                checked ? "bg-primary text-primary-fg" : "hover:bg-muted/20",
              )}
            >
              <span>{option.label}</span>
              {option.hint && <span className="text-xs opacity-80">{option.hint}</span>}
            </button>
          );
        })}
      </div>
    </div>
  );
}
