"use client";

// The cart lives above the pages so that it survives navigation, a reload (as a draft) and a
// crash of the counter screen.

import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { queuedSale, type QueuedSale } from "@/shared/offline";
import type { SaleResult } from "@/features/sales";
// From the api module: the sales index brings the sales pages into the counter's first load.
import { salesApi, type SaleHeldUnderKey } from "@/features/sales/api";
import type { Customer, Product, ProductItem } from "@/shared/records";
import { useDraftAutosave, useLatestLoad } from "@/ui";
import * as cart from "./cart";
import type { CartItem, CartState } from "./cart";
import { saleFingerprint, type SaleAttempt } from "./rules";
import { acknowledgeRecordedSale, forgetSaleAttempt, keepSaleAttempt, keepSaleRecorded, readKeptSale, type KeptSale } from "./sale-attempt-store";

const POS_DRAFT_PREFIX = "pos-draft:";
const POS_DRAFT_NAME = "cart";

// The sale being confirmed, as the draft keeps it until the sale is on record. An attempt belongs
// to the cart on screen: it is made when that cart is first confirmed, or carried back by
// "Recuperar" of that cart's draft, and ends with that cart. Another cart, even with the same
// products, never gets it.
export interface SaleDraft {
  // The attempt of the cart on screen whose answer never came, or null.
  attempt: () => SaleAttempt | null;
  // Before sending: the cart as confirmed and the attempt, so a reload confirms the same sale.
  // Answers true once the attempt is on disk; the sale goes out only then, never on false.
  hold: (attempt: SaleAttempt, cart: CartState) => Promise<boolean>;
  // The sale is durable: the draft goes, the attempt is kept as recorded (with what the finished
  // view shows, to tell it after a restart) until the next cart starts or it is acknowledged.
  release: (finished?: unknown) => void;
  // A definite refusal: the cart is kept, the next confirmation is a new attempt.
  forgetAttempt: () => void;
  // The sale on record was shown: after a restart it is not told again.
  acknowledge: () => void;
}

// A sale on record whose finished view may never have been seen (a crash or a power cut between
// its recording and "Nova venda"): the counter tells it after a restart and offers its receipt.
export type RecordedSaleNotice =
  | { kind: "shown"; finished: unknown }
  | { kind: "server"; result: SaleResult; cart: CartState }
  | { kind: "queue"; saleId: string; queued: QueuedSale; cart: CartState };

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
  // The cart on screen is such a recovered cart: it stays as it was until it is confirmed (the
  // server then answers with the sale it holds) or put aside, so no edit can make a second sale.
  cartHeldAsRecorded: boolean;
  recordedSale: RecordedSaleNotice | null;
  dismissRecordedSale: () => void;
  restoreCart: () => void;
  discardCart: () => void;
  saleDraft: SaleDraft;
}

const POSContext = createContext<POSContextValue | null>(null);

const isEmptyCart = (state: CartState) => state.items.length === 0;

export interface POSProviderProps {
  children: ReactNode;
  // The sale of that id in this computer's queue, or null (tests hand in their own).
  saleQueued?: (saleId: string) => Promise<QueuedSale | null>;
  // What the server holds under a sale's key (tests hand in their own).
  saleOnRecord?: (key: string) => Promise<SaleHeldUnderKey>;
}

// What the counter offers back after a reload or a crash: a cart and the attempt made for it, and
// whether its sale may be on record.
type Offer = { state: "checking" } | { state: "settled"; cart: CartState | null; attempt: SaleAttempt | null; maybeRecorded: boolean };
const NO_OFFER: Offer = { state: "settled", cart: null, attempt: null, maybeRecorded: false };

export function POSProvider({ children, saleQueued = queuedSale, saleOnRecord = salesApi.saleByKey }: POSProviderProps) {
  const [state, setState] = useState<CartState>(cart.EMPTY_CART);
  // Every change starts from the latest cart, not from the render that scheduled it: two scans
  // answered in the same tick must both see the first one's line.
  const latest = useRef<CartState>(cart.EMPTY_CART);
  // The attempt of the cart on screen (see SaleDraft).
  const cartAttempt = useRef<SaleAttempt | null>(null);
  // Raised when the cart's sale is on record, until the cart is cleared: its kept attempt stays.
  const cartRecorded = useRef(false);
  // The attempt of that sale, while cartRecorded is raised: released first when the queue took it,
  // again with what the finished view shows.
  const recordedAttempt = useRef<SaleAttempt | null>(null);
  // The recovered cart on screen may be on record (see cartHeldAsRecorded).
  const held = useRef(false);
  const [cartHeld, setCartHeld] = useState(false);
  const holdCart = useCallback((on: boolean) => {
    held.current = on;
    setCartHeld(on);
  }, []);
  const [recordedSale, setRecordedSale] = useState<RecordedSaleNotice | null>(null);
  const update = useCallback((change: (current: CartState) => CartState, { clearing = false } = {}) => {
    if (held.current && !clearing) return;
    const next = change(latest.current);
    if (next === latest.current) return;
    if (isEmptyCart(latest.current) && !isEmptyCart(next)) {
      // A new cart starts: it is another sale. The attempt kept on disk belonged to the draft
      // still on offer, which this cart's autosave is about to replace; kept, a crash later
      // would pair it with this cart.
      cartAttempt.current = null;
      cartRecorded.current = false;
      forgetSaleAttempt();
    }
    latest.current = next;
    setState(next);
  }, []);

  const draft = useDraftAutosave<CartState>(POS_DRAFT_NAME, state, { prefix: POS_DRAFT_PREFIX, isEmpty: isEmptyCart });
  const { clear: clearDraft, discard: discardStoredDraft, saveNow, recovered, loaded } = draft;

  // The attempt kept from before, read once as the counter opens.
  const { state: keptLoad } = useLatestLoad("kept", () => readKeptSale().catch(() => null), { delay: "now" });
  const kept: KeptSale | null | undefined = keptLoad.status === "ready" ? keptLoad.value : undefined;

  // The cart on offer is the one kept with an attempt not yet on record: it is what was sent, and
  // a crash may have taken the draft's last write. Otherwise it is the stored draft, and an
  // attempt goes with it only when it was made for that very cart. A sale on record (the draft's
  // removal lost in a crash) or queued in the moment before a crash (the queue's write is durable
  // at once, the draft's removal only a moment later) is not offered back.
  const [offer, setOffer] = useState<Offer>({ state: "checking" });
  useEffect(() => {
    if (!loaded || kept === undefined || offer.state !== "checking") return;
    if (kept?.recorded && kept.finished !== undefined) setRecordedSale({ kind: "shown", finished: kept.finished });
    const stored = recovered && recovered.items?.length > 0 ? recovered : null;
    const cartOnOffer = (kept && !kept.recorded ? kept.cart : null) ?? stored;
    if (!cartOnOffer) return setOffer(NO_OFFER);
    const madeForIt = kept !== null && kept.attempt.fingerprint === saleFingerprint(cartOnOffer);
    // A cart rung meanwhile already owns the stored draft; only an empty counter lets it go.
    const letGo = () => {
      setOffer(NO_OFFER);
      if (isEmptyCart(latest.current)) discardStoredDraft();
    };
    if (madeForIt && kept.recorded) return letGo();
    const attempt = madeForIt ? kept.attempt : null;
    const offerWith = (withAttempt: SaleAttempt | null, maybeRecorded: boolean) => setOffer({ state: "settled", cart: cartOnOffer, attempt: withAttempt, maybeRecorded });
    if (!attempt) return offerWith(null, false);
    // Found on record: told, with its receipt, and never offered to be rung again.
    const onRecord = (notice: RecordedSaleNotice) => {
      setRecordedSale(notice);
      keepSaleRecorded(attempt, cartOnOffer);
      letGo();
    };
    // Not useLatestLoad: this settles the offer once, from state the effect above has gathered.
    let live = true;
    if (attempt.path === "offline" && attempt.sent === undefined) {
      saleQueued(attempt.id).then(
        (queued) => {
          if (!live) return;
          if (!queued) return offerWith(attempt, false);
          onRecord({ kind: "queue", saleId: attempt.id, queued, cart: cartOnOffer });
        },
        // The queue could not be read: the cart is offered with its attempt, which finds the
        // queued sale, if any, when confirmed.
        () => live && offerWith(attempt, false),
      );
    } else {
      // Sent to the server, with no answer: ask it with the key. Only an answer that it holds
      // nothing frees the cart; no answer, a first try still running, or a server without the
      // question leave it as it may be on record.
      saleOnRecord(attempt.id).then(
        (held) => {
          if (!live) return;
          if (held.state === "recorded") return onRecord({ kind: "server", result: held.result, cart: cartOnOffer });
          offerWith(attempt, held.state !== "none");
        },
        () => live && offerWith(attempt, true),
      );
    }
    return () => {
      live = false;
    };
  }, [loaded, kept, recovered, offer, saleQueued, saleOnRecord, discardStoredDraft]);
  const recoveredCart = offer.state === "settled" ? offer.cart : null;
  const recoveredAttempt = offer.state === "settled" ? offer.attempt : null;
  const recoveredMaybeRecorded = offer.state === "settled" && offer.maybeRecorded;

  const addItem = useCallback((product: Product) => update((s) => ({ ...s, items: cart.addItem(s.items, product) })), [update]);
  const tryAddItem = useCallback(
    (product: Product) => {
      if (held.current || !cart.hasRoomForOneMore(latest.current.items, product)) return false;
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
    // An empty counter cleared again ("Nova venda" after the sale) has nothing of its own to
    // forget: the attempt of the sale just recorded stays until the next cart starts.
    const hadSale = !isEmptyCart(latest.current) || cartAttempt.current !== null;
    holdCart(false);
    update(() => cart.EMPTY_CART, { clearing: true });
    cartAttempt.current = null;
    clearDraft();
    if (hadSale && !cartRecorded.current) forgetSaleAttempt();
    cartRecorded.current = false;
    setOffer(NO_OFFER);
  }, [update, clearDraft, holdCart]);
  const discardDraft = useCallback(() => {
    discardStoredDraft();
    if (cartAttempt.current === null && !cartRecorded.current) forgetSaleAttempt();
    setOffer(NO_OFFER);
  }, [discardStoredDraft]);
  const saleDraft = useMemo<SaleDraft>(
    () => ({
      attempt: () => cartAttempt.current,
      hold: (attempt, held) => {
        cartAttempt.current = attempt;
        cartRecorded.current = false;
        saveNow();
        return keepSaleAttempt(attempt, held);
      },
      release: (finished) => {
        const attempt = cartAttempt.current ?? (cartRecorded.current ? recordedAttempt.current : null);
        cartAttempt.current = null;
        holdCart(false);
        if (attempt) {
          cartRecorded.current = true;
          recordedAttempt.current = attempt;
          keepSaleRecorded(attempt, latest.current, finished);
        }
        clearDraft();
      },
      forgetAttempt: () => {
        // The server said no: nothing is on record, and the cart may change again.
        holdCart(false);
        cartAttempt.current = null;
        forgetSaleAttempt();
      },
      acknowledge: () => acknowledgeRecordedSale(),
    }),
    [saveNow, clearDraft, holdCart],
  );
  const restoreCart = useCallback(() => {
    if (!recoveredCart) return;
    cartRecorded.current = false;
    update(() => ({
      items: recoveredCart.items ?? [],
      customer: recoveredCart.customer ?? null,
      discount: recoveredCart.discount ?? 0,
      sellerUserId: recoveredCart.sellerUserId ?? null,
    }));
    // The recovered cart carries its own attempt: confirmed unchanged, it is the same sale.
    cartAttempt.current = recoveredAttempt;
    if (recoveredAttempt) void keepSaleAttempt(recoveredAttempt, recoveredCart);
    holdCart(recoveredMaybeRecorded);
    setOffer(NO_OFFER);
    discardStoredDraft();
  }, [recoveredCart, recoveredAttempt, recoveredMaybeRecorded, update, discardStoredDraft, holdCart]);
  const dismissRecordedSale = useCallback(() => {
    setRecordedSale(null);
    acknowledgeRecordedSale();
  }, []);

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
      recoveredMaybeRecorded,
      cartHeldAsRecorded: cartHeld,
      recordedSale,
      dismissRecordedSale,
      restoreCart,
      discardCart: discardDraft,
      saleDraft,
    };
  }, [state, addItem, tryAddItem, addSerializedItem, removeItem, updateQuantity, setCustomer, clearCart, setDiscount, setSellerUserId, recoveredCart, recoveredMaybeRecorded, cartHeld, recordedSale, dismissRecordedSale, restoreCart, discardDraft, saleDraft]);

  return <POSContext.Provider value={value}>{children}</POSContext.Provider>;
}

export function usePOS(): POSContextValue {
  const value = useContext(POSContext);
  if (!value) throw new Error("usePOS must be used inside POSProvider");
  return value;
}
