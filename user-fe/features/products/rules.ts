import { formatQuantity } from "@/shared/format";
import type { Product } from "@/shared/records";
import { PRODUCT_TEXTS, PRODUCT_TYPE_LABELS } from "./texts";

type ProductLike = Pick<Product, "type" | "trackingType"> & Partial<Pick<Product, "stock" | "minStock" | "ncm">>;

export function isService(product: Pick<Product, "type">): boolean {
  return product.type === "service";
}

export function tracksStock(product: Pick<Product, "type" | "trackingType">): boolean {
  return !isService(product) && product.trackingType !== "none";
}

export function isLowStock(product: ProductLike): boolean {
  const minStock = product.minStock ?? 0;
  return tracksStock(product) && minStock > 0 && (product.stock ?? 0) <= minStock;
}

// Goods without an NCM cannot go into an NFC-e until it is filled.
export function lacksNcm(product: Pick<Product, "type"> & { ncm?: string | null }): boolean {
  return !isService(product) && (product.ncm ?? "").trim() === "";
}

export { formatQuantity };

export function stockLabel(product: ProductLike): string {
  return tracksStock(product) ? formatQuantity(product.stock ?? 0) : PRODUCT_TEXTS.noStock;
}

// A cost that is not a number (absent, null, a text) is treated as unknown.
export function knownCost(product: { cost?: unknown }): number | null {
  return typeof product.cost === "number" && Number.isFinite(product.cost) ? product.cost : null;
}

export { PRODUCT_TYPE_LABELS };
