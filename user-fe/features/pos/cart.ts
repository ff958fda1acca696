// The cart's lines and the pure operations on them. Amounts are added in centavos so that a
// long cart never drifts from what the receipt prints.

import { fromCents, toCents, toNumber } from "@/shared/format";
import type { Customer, Product, ProductItem, ProductItemAttributeValue } from "@/shared/records";

export interface CartItem {
  // The product as it was when added: a later price change does not reach a cart under way.
  product: Product;
  quantity: number;
  unitPrice: number;
  itemId?: string;
  itemAttributeValues?: ProductItemAttributeValue[];
}

export interface CartState {
  items: CartItem[];
  customer: Customer | null;
  discount: number;
  sellerUserId: string | null;
}

export const EMPTY_CART: CartState = { items: [], customer: null, discount: 0, sellerUserId: null };

const isQuantityLine = (item: CartItem, productId: string) => item.product.id === productId && !item.itemId;

export function addItem(items: CartItem[], product: Product): CartItem[] {
  if (items.some((item) => isQuantityLine(item, product.id))) {
    return items.map((item) => (isQuantityLine(item, product.id) ? { ...item, quantity: item.quantity + 1 } : item));
  }
  return [...items, { product, quantity: 1, unitPrice: toNumber(product.price) }];
}

export function addSerializedItem(items: CartItem[], product: Product, unit: ProductItem): CartItem[] {
  if (items.some((item) => item.itemId === unit.id)) return items;
  return [
    ...items,
    { product, quantity: 1, unitPrice: toNumber(product.price), itemId: unit.id, itemAttributeValues: unit.attributeValues ?? [] },
  ];
}

export function removeItem(items: CartItem[], productId: string, itemId?: string): CartItem[] {
  return items.filter((item) => (itemId ? item.itemId !== itemId : item.product.id !== productId));
}

export function updateQuantity(items: CartItem[], productId: string, quantity: number): CartItem[] {
  if (!items.some((item) => isQuantityLine(item, productId))) return items;
  if (quantity <= 0) return items.filter((item) => !isQuantityLine(item, productId));
  return items.map((item) => (isQuantityLine(item, productId) ? { ...item, quantity } : item));
}

export function lineTotalCents(item: CartItem): number {
  return toCents(item.quantity * item.unitPrice);
}

export function cartSubtotal(items: CartItem[]): number {
  return fromCents(items.reduce((sum, item) => sum + lineTotalCents(item), 0));
}

export function cartItemCount(items: CartItem[]): number {
  // Weighed goods carry fractional quantities; three decimals is what the scale gives.
  return Math.round(items.reduce((sum, item) => sum + item.quantity, 0) * 1000) / 1000;
}

export function cartTotal(subtotal: number, discount: number): number {
  return fromCents(Math.max(0, toCents(subtotal) - toCents(discount)));
}

export function tracksStock(product: Pick<Product, "type" | "trackingType">): boolean {
  return product.type !== "service" && product.trackingType !== "none";
}

export function isSerialized(product: Pick<Product, "trackingType">): boolean {
  return product.trackingType === "serialized";
}

function quantityInCart(items: CartItem[], productId: string): number {
  return items.find((item) => isQuantityLine(item, productId))?.quantity ?? 0;
}

export function isOutOfStock(product: Product): boolean {
  return tracksStock(product) && toNumber(product.stock) <= 0;
}

// Whether one more of a quantity product fits in the stock, judged against the cart as it is now.
export function hasRoomForOneMore(items: CartItem[], product: Product): boolean {
  if (!tracksStock(product)) return true;
  return quantityInCart(items, product.id) < toNumber(product.stock);
}
