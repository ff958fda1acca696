"use client";

import { Check } from "lucide-react";
import { useEffect, useId, useRef, useState } from "react";
import { cn } from "@/shared/format";
import { InfoTip, Input, Label } from "@/ui";
import { CATEGORY_TEXTS as T } from "../entry-texts";
import type { FinanceCategory } from "../records";

export interface CategoryComboboxProps {
  categories: readonly FinanceCategory[];
  value: string;
  onChange: (id: string) => void;
}

const CLOSE_DELAY_MS = 120;

/** Decomposed, without combining accents, lower-cased: "Água" is found by "agua". */
const foldForSearch = (text: string) => text.normalize("NFD").replace(/[\u0300-\u036f]/g, "").toLowerCase();

// A searchable list of the chart of accounts' leaves; the field shows the query while open and
// the chosen name while closed.
export function CategoryCombobox({ categories, value, onChange }: CategoryComboboxProps) {
  const [open, setOpen] = useState(false);
  const [query, setQuery] = useState("");
  const [highlight, setHighlight] = useState(0);
  const closeTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const listRef = useRef<HTMLUListElement>(null);
  const id = useId();
  const listId = id + "-list";
  const chosen = categories.find((category) => category.id === value);
  const folded = foldForSearch(query);
  const shown = folded === "" ? categories : categories.filter((category) => foldForSearch(category.name).includes(folded));

  useEffect(() => () => void (closeTimer.current && clearTimeout(closeTimer.current)), []);
  useEffect(() => {
    const item = listRef.current?.children[highlight] as HTMLElement | undefined;
    item?.scrollIntoView?.({ block: "nearest" });
  }, [highlight, open]);

  const openList = () => {
    if (closeTimer.current) clearTimeout(closeTimer.current);
    setOpen(true);
  };
  const pick = (category: FinanceCategory) => {
    onChange(category.id);
    setQuery("");
    setOpen(false);
  };

  return (
    <div className="relative">
      <div className="flex items-center gap-1">
        <Label htmlFor={id}>{T.label}</Label>
        <InfoTip label={T.tipLabel}>{T.tip}</InfoTip>
      </div>
      <Input
        id={id}
        role="combobox"
        aria-expanded={open}
        aria-controls={listId}
        aria-autocomplete="list"
        aria-activedescendant={open && shown[highlight] ? `${id}-${shown[highlight]!.id}` : undefined}
        autoComplete="off"
        placeholder={chosen?.name ?? T.placeholder}
        value={open ? query : (chosen?.name ?? "")}
        onFocus={() => {
          openList();
          setHighlight(0);
        }}
        onChange={(event) => {
          openList();
          setQuery(event.target.value);
          setHighlight(0);
        }}
        onBlur={() => {
          setQuery("");
          closeTimer.current = setTimeout(() => setOpen(false), CLOSE_DELAY_MS);
        }}
        onKeyDown={(event) => {
          if (event.key === "ArrowDown") {
            event.preventDefault();
            if (!open) openList();
            else setHighlight((index) => Math.min(index + 1, Math.max(0, shown.length - 1)));
          } else if (event.key === "ArrowUp") {
            event.preventDefault();
            setHighlight((index) => Math.max(0, index - 1));
          } else if (event.key === "Enter" && open) {
            event.preventDefault();
            const category = shown[highlight];
            if (category) pick(category);
          } else if (event.key === "Escape" && open) {
            // Closes the list, not the dialog around it.
            event.preventDefault();
            event.stopPropagation();
            event.nativeEvent.stopImmediatePropagation();
            setOpen(false);
          }
        }}
      />
      {open && (
        <ul ref={listRef} id={listId} role="listbox" aria-label={T.list} className="absolute z-20 mt-1 max-h-64 w-full overflow-auto rounded-md border bg-background shadow">
          {shown.length === 0 && <li className="px-3 py-2 text-sm text-muted-foreground">{T.none}</li>}
          {shown.map((category, index) => (
            <li
              key={category.id}
              id={`${id}-${category.id}`}
              role="option"
              aria-selected={category.id === value}
              className={cn("flex min-h-11 cursor-pointer items-center gap-2 px-3 py-2 text-sm", index === highlight && "bg-surface-2")}
              onMouseEnter={() => setHighlight(index)}
              onMouseDown={(event) => {
                // Before the field loses its focus and closes the list.
                event.preventDefault();
                pick(category);
              }}
            >
              <Check className={cn("size-4", category.id === value ? "opacity-100" : "opacity-0")} aria-hidden />
              {category.name}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
