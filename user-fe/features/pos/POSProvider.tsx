"use client";

// The cart lives above the pages so that it survives navigation, a reload (as a draft) and a
// crash of the counter screen.

import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { isSaleQueued } from "@/shared/offline";
import type { Customer, Product, ProductItem } from "@/shared/records";
import { useDraftAutosave } from "@/ui";
import * as cart from "./cart";
import type { CartItem, CartState } from "./cart";
import { saleFingerprint, type SaleAttempt } from "./rules";
import { forgetSaleAttempt, keepSaleAttempt, readSaleAttempt } from "./sale-attempt-store";

export const POS_DRAFT_PREFIX = "pos-draft:";
export const POS_DRAFT_NAME = "cart";

// The sale being confirmed, as the draft keeps it until the sale is on record. An attempt belongs
// to the cart on screen: it is made when that cart is first confirmed, or carried back by
// "Recuperar" of that cart's draft, and ends with that cart. Another cart, even with the same
// products, never gets it.
export interface SaleDraft {
  // The attempt of the cart on screen whose answer never came, or null.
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
  // The recovered cart was sent and no answer came: its sale may already be on record.
  recoveredMaybeRecorded: boolean;
  restoreCart: () => void;
  discardCart: () => void;
  saleDraft: SaleDraft;
}

const POSContext = createContext<POSContextValue | null>(null);

const isEmptyCart = (state: CartState) => state.items.length === 0;

export interface POSProviderProps {
  children: ReactNode;
  // Whether a sale id is already in this computer's queue (tests hand in their own).
  saleQueued?: (saleId: string) => Promise<boolean>;
}

// The attempt kept beside the draft belongs to it only when it was made for that very cart.
function attemptOfDraft(attempt: SaleAttempt | null, draft: CartState): SaleAttempt | null {
  return attempt && attempt.fingerprint === saleFingerprint(draft) ? attempt : null;
}

export function POSProvider({ children, saleQueued = isSaleQueued }: POSProviderProps) {
  const [state, setState] = useState<CartState>(cart.EMPTY_CART);
  // Every change starts from the latest cart, not from the render that scheduled it: two scans
  // answered in the same tick must both see the first one's line.
  const latest = useRef<CartState>(cart.EMPTY_CART);
  // The attempt of the cart on screen (see SaleDraft).
  const cartAttempt = useRef<SaleAttempt | null>(null);
  const update = useCallback((change: (current: CartState) => CartState) => {
    const next = change(latest.current);
    if (next === latest.current) return;
    if (isEmptyCart(latest.current) && !isEmptyCart(next)) {
      // A new cart starts: it is another sale. The attempt kept on disk belonged to the draft
      // still on offer, which this cart's autosave is about to replace; kept, a crash later
      // would pair it with this cart.
      cartAttempt.current = null;
      forgetSaleAttempt();
    }
    latest.current = next;
    setState(next);
  }, []);

  const draft = useDraftAutosave<CartState>(POS_DRAFT_NAME, state, { prefix: POS_DRAFT_PREFIX, isEmpty: isEmptyCart });
  const { clear: clearDraft, discard: discardStoredDraft, saveNow, recovered } = draft;
  const offered = recovered && recovered.items?.length > 0 ? recovered : null;

  // The attempt kept with the draft on offer, read as the offer appears, and what the queue said
  // of it: a sale queued in the moment before a crash (the queue's write is durable at once, the
  // draft's removal only a moment later) is not offered back.
  const [recoveredAttempt, setRecoveredAttempt] = useState<SaleAttempt | null>(null);
  const [offer, setOffer] = useState<"checking" | "offered" | "queued">("checking");
  useEffect(() => {
    if (!offered || offer !== "checking") return;
    const attempt = attemptOfDraft(readSaleAttempt(), offered);
    const offerWith = (kept: SaleAttempt | null) => {
      setRecoveredAttempt(kept);
      setOffer("offered");
    };
    if (!attempt || attempt.path !== "offline") {
      offerWith(attempt);
      return;
    }
    let live = true;
    saleQueued(attempt.id).then(
      (queued) => {
        if (!live) return;
        if (!queued) return offerWith(attempt);
        setOffer("queued");
        // A cart rung meanwhile already owns the stored draft; only an empty counter lets it go.
        if (isEmptyCart(latest.current)) {
          discardStoredDraft();
          forgetSaleAttempt();
        }
      },
      // The queue could not be read: the cart is offered with its attempt, which finds the queued
      // sale, if any, when confirmed.
      () => live && offerWith(attempt),
    );
    return () => {
      live = false;
    };
  }, [offered, offer, saleQueued, discardStoredDraft]);
  const recoveredCart = offered && offer === "offered" ? offered : null;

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

  const clearCart = useCallback(() => {
    update(() => cart.EMPTY_CART);
    cartAttempt.current = null;
    clearDraft();
    forgetSaleAttempt();
    setRecoveredAttempt(null);
  }, [update, clearDraft]);
  const discardDraft = useCallback(() => {
    discardStoredDraft();
    if (cartAttempt.current === null) forgetSaleAttempt();
    setRecoveredAttempt(null);
  }, [discardStoredDraft]);
  const saleDraft = useMemo<SaleDraft>(
    () => ({
      attempt: () => cartAttempt.current,
      hold: (attempt) => {
        cartAttempt.current = attempt;
        saveNow();
        keepSaleAttempt(attempt);
      },
      release: () => {
        cartAttempt.current = null;
        clearDraft();
        forgetSaleAttempt();
      },
      forgetAttempt: () => {
        cartAttempt.current = null;
        forgetSaleAttempt();
      },
    }),
    [saveNow, clearDraft],
  );
  const restoreCart = useCallback(() => {
    if (!recoveredCart) return;
    update(() => ({
      items: recoveredCart.items ?? [],
      customer: recoveredCart.customer ?? null,
      discount: recoveredCart.discount ?? 0,
      sellerUserId: recoveredCart.sellerUserId ?? null,
    }));
    // The recovered cart carries its own attempt: confirmed unchanged, it is the same sale.
    cartAttempt.current = recoveredAttempt;
    if (recoveredAttempt) keepSaleAttempt(recoveredAttempt);
    setRecoveredAttempt(null);
    discardStoredDraft();
  }, [recoveredCart, recoveredAttempt, update, discardStoredDraft]);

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
      // Queued here it would not be offered; only a sale that went to the server may be on record.
      recoveredMaybeRecorded: recoveredAttempt !== null && (recoveredAttempt.path === "online" || recoveredAttempt.sent !== undefined),
      restoreCart,
      discardCart: discardDraft,
      saleDraft,
    };
  }, [state, addItem, tryAddItem, addSerializedItem, removeItem, updateQuantity, setCustomer, clearCart, setDiscount, setSellerUserId, recoveredCart, recoveredAttempt, restoreCart, discardDraft, saleDraft]);

  return <POSContext.Provider value={value}>{children}</POSContext.Provider>;
}

export function usePOS(): POSContextValue {
  const value = useContext(POSContext);
  if (!value) throw new Error("usePOS must be used inside POSProvider");
  return value;
}
