"use client";

import { memo } from "react";
import { LoadingState } from "@/ui";
import { cn } from "@/shared/format";
import type { Product } from "@/shared/records";
import { useFirstScreenful } from "../hooks/useFirstScreenful";
import { POS_TEXTS } from "../texts";
import { ProductTile } from "./ProductTile";

export interface ProductGridProps {
  products: Product[];
  failed: boolean;
  // Before the first answer an empty grid is no finding: it shows that it is loading.
  loaded: boolean;
  searching: boolean;
  onPick: (product: Product) => void;
}

const GRID_CLASS = "grid grid-cols-2 gap-3 sm:grid-cols-3 lg:grid-cols-4 2xl:grid-cols-6";
// Hides the places past the first screenful (FIRST_SCREENFUL tiles) while they still hold the
// earlier answer: one class on the grid, so those tiles are not rendered again to be hidden.
export const HOLDING_CLASS = "[&>:nth-child(n+19)]:hidden";

// Memoised: a keystroke in the search box changes nothing here until the answer arrives.
export const ProductGrid = memo(function ProductGrid({ products, failed, loaded, searching, onPick }: ProductGridProps) {
  const { shown, held } = useFirstScreenful(products);
  return (
    <section aria-label={searching ? POS_TEXTS.searchResults : POS_TEXTS.bestSellers} className="space-y-3 lg:min-h-0 lg:flex-1 lg:overflow-y-auto">
      <h2 className="text-sm font-semibold text-muted">{searching ? POS_TEXTS.searchResults : POS_TEXTS.bestSellers}</h2>
      {products.length === 0 && !loaded ? (
        <LoadingState />
      ) : products.length === 0 ? (
        <p role={failed ? "alert" : undefined} className="py-8 text-center text-sm text-muted">
          {failed ? POS_TEXTS.loadError : POS_TEXTS.noProducts}
        </p>
      ) : (
        <div className={held.length > 0 ? cn(GRID_CLASS, HOLDING_CLASS) : GRID_CLASS}>
          {[...shown, ...held].map((product, place) => (
            // Keyed by place, not by product: a new answer fills the tiles already on screen with
            // its products instead of removing every tile and building new ones, which was most of
            // the time from the answer to the grid. One list, so a place keeps its key either way.
            <ProductTile key={place} product={product} onPick={onPick} />
          ))}
        </div>
      )}
    </section>
  );
});
