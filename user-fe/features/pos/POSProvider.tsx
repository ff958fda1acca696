"use client";

// The cart lives above the pages so that it survives navigation, a reload (as a draft) and a
// crash of the counter screen.

import { createContext, useCallback, useContext, useMemo, useRef, useState, type ReactNode } from "react";
import type { Customer, Product, ProductItem } from "@/shared/records";
import { useDraftAutosave } from "@/ui";
import * as cart from "./cart";
import type { CartItem, CartState } from "./cart";
import type { SaleAttempt } from "./rules";
import { forgetSaleAttempt, keepSaleAttempt, readSaleAttempt } from "./sale-attempt-store";

export const POS_DRAFT_PREFIX = "pos-draft:";
export const POS_DRAFT_NAME = "cart";

// The sale being confirmed, as the draft keeps it until the sale is on record.
export interface SaleDraft {
  // The attempt of a sale whose answer never came, or null.
  attempt: () => SaleAttempt | null;
  // Before sending: the cart as it is now and the attempt, so a reload confirms the same sale.
  hold: (attempt: SaleAttempt) => void;
  // The sale is durable: the draft and the attempt go, the cart stays on screen until it is shown.
  release: () => void;
  // A definite refusal: the cart is kept, the next confirmation is a new attempt.
  forgetAttempt: () => void;
}

export interface POSContextValue {
  items: CartItem[];
  customer: Customer | null;
  addItem: (product: Product) => void;
  // Adds one when it fits the stock of the cart as it is at this moment; answers whether it did.
  tryAddItem: (product: Product) => boolean;
  addSerializedItem: (product: Product, unit: ProductItem) => void;
  removeItem: (productId: string, itemId?: string) => void;
  updateQuantity: (productId: string, quantity: number) => void;
  setCustomer: (customer: Customer | null) => void;
  clearCart: () => void;
  subtotal: number;
  discount: number;
  setDiscount: (discount: number) => void;
  sellerUserId: string | null;
  setSellerUserId: (sellerUserId: string | null) => void;
  total: number;
  itemCount: number;
  recoveredCart: CartState | null;
  restoreCart: () => void;
  discardCart: () => void;
  saleDraft: SaleDraft;
}

const POSContext = createContext<POSContextValue | null>(null);

const isEmptyCart = (state: CartState) => state.items.length === 0;

export function POSProvider({ children }: { children: ReactNode }) {
  const [state, setState] = useState<CartState>(cart.EMPTY_CART);
  // Every change starts from the latest cart, not from the render that scheduled it: two scans
  // answered in the same tick must both see the first one's line.
  const latest = useRef<CartState>(cart.EMPTY_CART);
  const update = useCallback((change: (current: CartState) => CartState) => {
    const next = change(latest.current);
    if (next === latest.current) return;
    latest.current = next;
    setState(next);
  }, []);

  const draft = useDraftAutosave<CartState>(POS_DRAFT_NAME, state, { prefix: POS_DRAFT_PREFIX, isEmpty: isEmptyCart });
  const recoveredCart = draft.recovered && draft.recovered.items?.length > 0 ? draft.recovered : null;

  const addItem = useCallback((product: Product) => update((s) => ({ ...s, items: cart.addItem(s.items, product) })), [update]);
  const tryAddItem = useCallback(
    (product: Product) => {
      if (!cart.hasRoomForOneMore(latest.current.items, product)) return false;
      update((s) => ({ ...s, items: cart.addItem(s.items, product) }));
      return true;
    },
    [update],
  );
  const addSerializedItem = useCallback(
    (product: Product, unit: ProductItem) =>
      update((s) => {
        const items = cart.addSerializedItem(s.items, product, unit);
        return items === s.items ? s : { ...s, items };
      }),
    [update],
  );
  const removeItem = useCallback(
    (productId: string, itemId?: string) => update((s) => ({ ...s, items: cart.removeItem(s.items, productId, itemId) })),
    [update],
  );
  const updateQuantity = useCallback(
    (productId: string, quantity: number) =>
      update((s) => {
        const items = cart.updateQuantity(s.items, productId, quantity);
        return items === s.items ? s : { ...s, items };
      }),
    [update],
  );
  const setCustomer = useCallback((customer: Customer | null) => update((s) => ({ ...s, customer })), [update]);
  const setDiscount = useCallback((discount: number) => update((s) => ({ ...s, discount: Math.max(0, discount) })), [update]);
  const setSellerUserId = useCallback((sellerUserId: string | null) => update((s) => ({ ...s, sellerUserId })), [update]);

  const { clear: clearDraft, discard: discardStoredDraft, saveNow, recovered } = draft;
  const clearCart = useCallback(() => {
    update(() => cart.EMPTY_CART);
    clearDraft();
    forgetSaleAttempt();
  }, [update, clearDraft]);
  const discardDraft = useCallback(() => {
    discardStoredDraft();
    forgetSaleAttempt();
  }, [discardStoredDraft]);
  const saleDraft = useMemo<SaleDraft>(
    () => ({
      attempt: () => readSaleAttempt(),
      hold: (attempt) => {
        saveNow();
        keepSaleAttempt(attempt);
      },
      release: () => {
        clearDraft();
        forgetSaleAttempt();
      },
      forgetAttempt: forgetSaleAttempt,
    }),
    [saveNow, clearDraft],
  );
  const restoreCart = useCallback(() => {
    if (!recovered) return;
    update(() => ({
      items: recovered.items ?? [],
      customer: recovered.customer ?? null,
      discount: recovered.discount ?? 0,
      sellerUserId: recovered.sellerUserId ?? null,
    }));
    // The attempt stays: the recovered cart confirmed unchanged is the same sale.
    discardStoredDraft();
  }, [recovered, update, discardStoredDraft]);

  const value = useMemo<POSContextValue>(() => {
    const subtotal = cart.cartSubtotal(state.items);
    return {
      items: state.items,
      customer: state.customer,
      addItem,
      tryAddItem,
      addSerializedItem,
      removeItem,
      updateQuantity,
      setCustomer,
      clearCart,
      subtotal,
      discount: state.discount,
      setDiscount,
      sellerUserId: state.sellerUserId,
      setSellerUserId,
      total: cart.cartTotal(subtotal, state.discount),
      itemCount: cart.cartItemCount(state.items),
      recoveredCart,
      restoreCart,
      discardCart: discardDraft,
      saleDraft,
    };
  }, [state, addItem, tryAddItem, addSerializedItem, removeItem, updateQuantity, setCustomer, clearCart, setDiscount, setSellerUserId, recoveredCart, restoreCart, discardDraft, saleDraft]);

  return <POSContext.Provider value={value}>{children}</POSContext.Provider>;
}

export function usePOS(): POSContextValue {
  const value = useContext(POSContext);
  if (!value) throw new Error("usePOS must be used inside POSProvider");
  return value;
}
