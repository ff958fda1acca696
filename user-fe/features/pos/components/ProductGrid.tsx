"use client";

import { memo } from "react";
import type { Product } from "@/shared/records";
import { useFirstScreenful } from "../hooks/useFirstScreenful";
import { POS_TEXTS } from "../texts";
import { ProductTile } from "./ProductTile";

export interface ProductGridProps {
  products: Product[];
  failed: boolean;
  searching: boolean;
  onPick: (product: Product) => void;
}

// Memoised: a keystroke in the search box changes nothing here until the answer arrives.
export const ProductGrid = memo(function ProductGrid({ products, failed, searching, onPick }: ProductGridProps) {
  const { shown, held } = useFirstScreenful(products);
  return (
    <section aria-label={searching ? POS_TEXTS.searchResults : POS_TEXTS.bestSellers} className="space-y-3">
      <h2 className="text-sm font-semibold text-muted">{searching ? POS_TEXTS.searchResults : POS_TEXTS.bestSellers}</h2>
      {products.length === 0 ? (
        <p role={failed ? "alert" : undefined} className="py-8 text-center text-sm text-muted">
          {failed ? POS_TEXTS.loadError : POS_TEXTS.noProducts}
        </p>
      ) : (
        <div className="grid grid-cols-2 gap-3 sm:grid-cols-3 lg:grid-cols-4 2xl:grid-cols-6">
          {[...shown, ...held].map((product, place) => (
            // Keyed by place, not by product: a new answer fills the tiles already on screen with
            // its products instead of removing every tile and building new ones, which was most of
            // the time from the answer to the grid. One list, so a place keeps its key either way.
            <ProductTile key={place} product={product} onPick={onPick} hidden={place >= shown.length} />
          ))}
        </div>
      )}
    </section>
  );
});
