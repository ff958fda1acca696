"use client";

import { Package } from "lucide-react";
import { memo } from "react";
import { cn, formatCurrency, toNumber } from "@/shared/format";
import type { Product } from "@/shared/records";
import { Badge } from "@/ui";
import { isOutOfStock, isSerialized, tracksStock } from "../cart";
import { POS_TEXTS } from "../texts";

// Shared by every tile: a formatter per tile would cost more than the tile's own render, and the
// class lists are merged once, not once per tile.
const stockFormat = new Intl.NumberFormat("pt-BR");
const TILE_CLASS = "flex flex-col overflow-hidden rounded-[var(--radius)] border border-border bg-surface text-left transition-colors hover:border-primary";
const DIMMED_TILE_CLASS = cn(TILE_CLASS, "cursor-not-allowed opacity-50");
const STOCK_CLASS = "text-muted";
const LOW_STOCK_CLASS = cn(STOCK_CLASS, "font-medium text-status-pending");
// One element for every tile without a picture: React skips what it has already rendered.
const NO_PICTURE = <Package aria-hidden="true" className="size-8 text-muted" />;

export const ProductTile = memo(function ProductTile({ product, onPick }: { product: Product; onPick: (product: Product) => void }) {
  const image = product.images?.[0]?.url;
  const dimmed = isOutOfStock(product);
  const stock = toNumber(product.stock);
  return (
    <button
      type="button"
      disabled={dimmed}
      onClick={() => onPick(product)}
      className={dimmed ? DIMMED_TILE_CLASS : TILE_CLASS}
    >
      <div className="flex aspect-[4/3] items-center justify-center bg-surface-2">
        {image ? <img src={image} alt="" className="size-full object-cover" /> : NO_PICTURE}
      </div>
      <div className="flex flex-1 flex-col gap-1 p-2">
        <span className="line-clamp-2 text-sm font-medium">{product.name}</span>
        <span className="text-sm font-semibold text-primary">{formatCurrency(toNumber(product.price))}</span>
        <div className="flex flex-wrap items-center gap-1 text-xs">
          {tracksStock(product) && (
            <span className={stock <= toNumber(product.minStock) ? LOW_STOCK_CLASS : STOCK_CLASS}>
              {stockFormat.format(stock) + POS_TEXTS.stockSuffix}
            </span>
          )}
          {isSerialized(product) && <Badge variant="secondary">{POS_TEXTS.unitBadge}</Badge>}
        </div>
      </div>
    </button>
  );
});
