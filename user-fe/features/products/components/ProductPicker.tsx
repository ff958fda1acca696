"use client";

import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { cn, formatCurrency } from "@/shared/format";
import type { Product } from "@/shared/records";
import { Button, Input } from "@/ui";
import { productsApi } from "../api";
import { knownCost } from "../rules";
import { PRODUCT_TEXTS } from "../texts";

export const PICKER_DEBOUNCE_MS = 250;
const PICKER_LIMIT = 8;
const MIN_SEARCH_LENGTH = 2;

export type ProductSearch = (text: string, limit: number) => Promise<Product[]>;

const searchActiveProducts: ProductSearch = async (text, limit) =>
  (await productsApi.listProducts({ search: text, active: true, perPage: limit })).data;

export interface ProductPickerProps {
  selected?: { id: string; name: string } | null;
  onPick: (product: Product) => void;
  disabled?: boolean;
  placeholder?: string;
  excludeIds?: readonly string[];
  search?: ProductSearch;
  // The host decides from the view_cost permission; without it no cost is ever shown.
  showCost?: boolean;
  id?: string;
}

export function ProductPicker({
  selected = null,
  onPick,
  disabled = false,
  placeholder = PRODUCT_TEXTS.pickerPlaceholder,
  excludeIds = [],
  search = searchActiveProducts,
  showCost = false,
  id,
}: ProductPickerProps) {
  const [text, setText] = useState("");
  const [results, setResults] = useState<Product[]>([]);
  const [highlight, setHighlight] = useState(-1);
  const [loading, setLoading] = useState(false);
  const [searchOpen, setSearchOpen] = useState(false);
  const requestCounter = useRef(0);
  const inputRef = useRef<HTMLInputElement>(null);
  const searchRef = useRef(search);
  searchRef.current = search;

  const trimmed = text.trim();

  useEffect(() => {
    const timer = setTimeout(() => {
      if (trimmed.length < MIN_SEARCH_LENGTH) {
        // An answer still on its way belongs to an older text.
        requestCounter.current += 1;
        setResults([]);
        setHighlight(-1);
        setLoading(false);
        return;
      }
      const request = ++requestCounter.current;
      setLoading(true);
      searchRef.current(trimmed, PICKER_LIMIT).then(
        (found) => {
          if (request !== requestCounter.current) return;
          setResults(found);
          setHighlight(-1);
          setLoading(false);
        },
        () => {
          if (request !== requestCounter.current) return;
          setResults([]);
          setLoading(false);
        },
      );
    }, PICKER_DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [trimmed]);

  const closeSearch = () => {
    requestCounter.current += 1;
    setText("");
    setResults([]);
    setHighlight(-1);
    setLoading(false);
    setSearchOpen(false);
  };

  const pick = (product: Product) => {
    if (excludeIds.includes(product.id)) return;
    onPick(product);
    closeSearch();
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "ArrowDown") {
      event.preventDefault();
      setHighlight((current) => Math.min(current + 1, results.length - 1));
    } else if (event.key === "ArrowUp") {
      event.preventDefault();
      setHighlight((current) => Math.max(current - 1, -1));
    } else if (event.key === "Enter") {
      // The picker sits inside host forms: Enter here never submits them.
      event.preventDefault();
      const product = results[highlight];
      if (product) pick(product);
    } else if (event.key === "Escape") {
      event.preventDefault();
      closeSearch();
    }
  };

  if (selected && !searchOpen) {
    return (
      <Button
        type="button"
        variant="outline"
        className="w-full justify-start"
        disabled={disabled}
        onClick={() => {
          setSearchOpen(true);
          requestAnimationFrame(() => inputRef.current?.focus());
        }}
      >
        {selected.name}
      </Button>
    );
  }

  const listId = (id ?? "product-picker") + "-results";
  return (
    <div className="relative">
      <div className="flex gap-2">
        <Input
          ref={inputRef}
          id={id}
          value={text}
          placeholder={placeholder}
          disabled={disabled}
          autoComplete="off"
          role="combobox"
          aria-expanded={trimmed.length >= MIN_SEARCH_LENGTH}
          aria-controls={listId}
          aria-activedescendant={highlight >= 0 ? `${listId}-${highlight}` : undefined}
          onChange={(event) => setText(event.target.value)}
          onKeyDown={onKeyDown}
        />
        {selected && (
          <Button type="button" variant="ghost" size="sm" onClick={closeSearch}>
            {PRODUCT_TEXTS.keepCurrentProduct}
          </Button>
        )}
      </div>
      {trimmed.length >= MIN_SEARCH_LENGTH && (
        <ul id={listId} role="listbox" className="absolute z-20 mt-1 max-h-72 w-full overflow-auto rounded-md border bg-surface text-sm shadow-md">
          {loading && results.length === 0 && <li className="px-3 py-2 text-muted-fg">{PRODUCT_TEXTS.searching}</li>}
          {!loading && results.length === 0 && <li className="px-3 py-2 text-muted-fg">{PRODUCT_TEXTS.noActiveProduct}</li>}
          {results.map((product, index) => {
            const excluded = excludeIds.includes(product.id);
            const cost = knownCost(product);
            return (
              <li
                key={product.id}
                id={`${listId}-${index}`}
                role="option"
                aria-selected={index === highlight}
                aria-disabled={excluded}
                className={cn(
                  "flex cursor-pointer items-center justify-between gap-3 px-3 py-2",
                  index === highlight && "bg-surface-2",
                  excluded && "cursor-not-allowed opacity-50",
                )}
                onMouseEnter={() => setHighlight(index)}
                onMouseDown={(event) => event.preventDefault()}
                onClick={() => pick(product)}
              >
                <span>
                  {product.name}
                  {PRODUCT_TEXTS.skuSeparator}
                  {product.sku}
                  {product.trackingType === "serialized" && PRODUCT_TEXTS.serialTag}
                </span>
                {excluded ? (
                  <span className="text-xs text-muted-fg">{PRODUCT_TEXTS.alreadyAdded}</span>
                ) : (
                  showCost && cost !== null && <span className="text-xs text-muted-fg">{formatCurrency(cost)}</span>
                )}
              </li>
            );
          })}
        </ul>
      )}
    </div>
  );
}
