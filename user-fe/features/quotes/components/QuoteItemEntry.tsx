"use client";

import { RefreshCw } from "lucide-react";
import Link from "next/link";
import type { RefObject } from "react";
import { formatQuantity } from "@/features/products";
import { formatCurrency } from "@/shared/format";
import { routes } from "@/shared/routes";
import { Button, Input, Label, MoneyInput, QuantityInput } from "@/ui";
import type { CatalogueHit } from "../editor-rules";
import { QUOTE_EDITOR_TEXTS as T } from "../editor-texts";
import type { QuoteItemSearch } from "../hooks/useQuoteItemSearch";
import { ITEM_KIND_LABELS } from "../records";

export interface QuoteItemEntryProps {
  search: QuoteItemSearch;
  chosen: CatalogueHit | null;
  quantity: number;
  unitPrice: number;
  onQuantityChange: (quantity: number) => void;
  onUnitPriceChange: (price: number) => void;
  onAdd: () => void;
  onChangeItem: () => void;
  searchRef: RefObject<HTMLInputElement | null>;
  priceRef: RefObject<HTMLInputElement | null>;
}

function hitStock(hit: CatalogueHit): string | null {
  if (hit.stock === null) return null;
  return hit.stock > 0 ? T.inStock(formatQuantity(hit.stock)) : T.noStock;
}

export function QuoteItemEntry({ search, chosen, quantity, unitPrice, onQuantityChange, onUnitPriceChange, onAdd, onChangeItem, searchRef, priceRef }: QuoteItemEntryProps) {
  const addOnEnter = (event: React.KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== "Enter") return;
    event.preventDefault();
    onAdd();
  };
  const trimmed = search.text.trim();
  const nothingFound = chosen === null && trimmed.length >= 2 && search.answeredText === trimmed && search.hits.length === 0;

  return (
    <div className="space-y-3">
      <div className="grid gap-3 sm:grid-cols-[1fr_6rem_8rem_auto] sm:items-end">
        <div className="relative space-y-1.5">
          <Label htmlFor="quote-item-search">{T.itemLabel}</Label>
          {chosen === null ? (
            <Input
              id="quote-item-search"
              ref={searchRef}
              autoComplete="off"
              placeholder={T.itemSearchPlaceholder}
              value={search.text}
              onChange={(event) => search.setText(event.target.value)}
              onKeyDown={search.onKeyDown}
            />
          ) : (
            <div className="flex h-9 items-center gap-2 rounded-md border border-border px-3 text-sm">
              <span className="min-w-0 flex-1 truncate font-medium">{chosen.name}</span>
              <span className="text-xs text-muted">{ITEM_KIND_LABELS[chosen.kind]}</span>
              <button type="button" aria-label={T.changeItem} title={T.changeItem} onClick={onChangeItem} className="text-muted hover:text-foreground">
                <RefreshCw aria-hidden="true" className="size-4" />
              </button>
            </div>
          )}
          {chosen === null && search.hits.length > 0 && (
            <ul role="listbox" aria-label={T.itemLabel} className="absolute z-10 mt-1 w-full overflow-hidden rounded-md border border-border bg-surface shadow-md">
              {search.hits.map((hit, index) => (
                <li key={hit.key} role="option" aria-selected={index === search.highlight}>
                  <button
                    type="button"
                    onMouseDown={(event) => event.preventDefault()}
                    onClick={() => search.choose(hit)}
                    className={`flex w-full items-center gap-3 px-3 py-2 text-left text-sm hover:bg-surface-2 ${index === search.highlight ? "bg-surface-2" : ""}`}
                  >
                    <span className="min-w-0 flex-1">
                      <span className="block truncate font-medium">{hit.name}</span>
                      {hitStock(hit) !== null && <span className="block text-xs text-muted">{hitStock(hit)}</span>}
                    </span>
                    <span className="text-xs text-muted">{ITEM_KIND_LABELS[hit.kind]}</span>
                    <span className="tabular-nums">{hit.price === 0 ? T.priceToAgree : formatCurrency(hit.price)}</span>
                  </button>
                </li>
              ))}
            </ul>
          )}
        </div>
        <div className="space-y-1.5">
          <Label htmlFor="quote-item-quantity">{T.quantityLabel}</Label>
          <QuantityInput id="quote-item-quantity" min={0} value={quantity} onValueChange={(next) => onQuantityChange(next ?? 0)} onKeyDown={addOnEnter} disabled={chosen === null} />
        </div>
        <div className="space-y-1.5">
          <Label htmlFor="quote-item-price">{T.unitPriceLabel}</Label>
          <MoneyInput id="quote-item-price" ref={priceRef} value={unitPrice} onValueChange={(next) => onUnitPriceChange(next ?? 0)} onKeyDown={addOnEnter} disabled={chosen === null} />
        </div>
        <Button type="button" onClick={onAdd} disabled={chosen === null}>
          {T.addItem}
        </Button>
      </div>
      {nothingFound && (
        <div className="rounded-md border border-dashed border-border p-3 text-sm">
          <p className="font-medium">{T.noHits(trimmed)}</p>
          <p className="mt-1 text-muted">{T.noHitsHint}</p>
          <a href={routes.products.list} target="_blank" rel="noreferrer" className="mt-2 inline-block text-primary underline">
            {T.registerInProducts}
          </a>
        </div>
      )}
      <p className="text-xs text-muted">
        {T.catalogueHint}{" "}
        <Link href={routes.products.list} className="text-primary underline">
          {T.manageProducts}
        </Link>
      </p>
    </div>
  );
}
