"use client";

import { createContext, useContext, type ReactNode } from "react";

// The counter's cart, kept above the pages. Until the counter lands it is always empty; the
// frame reads only whether a sale is under way.
export interface POSContextValue {
  items: readonly unknown[];
  itemCount: number;
}

const EMPTY_CART: POSContextValue = { items: [], itemCount: 0 };

const POSContext = createContext<POSContextValue | null>(null);

export function POSProvider({ children }: { children: ReactNode }) {
  return <POSContext.Provider value={EMPTY_CART}>{children}</POSContext.Provider>;
}

export function usePOS(): POSContextValue {
  const value = useContext(POSContext);
  if (value === null) throw new Error("usePOS must be used inside POSProvider");
  return value;
}
