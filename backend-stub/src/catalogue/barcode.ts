// A barcode names one product of the store: the counter's scan adds the product that holds it, so a
// second product with the same code would be charged as the first. The product form and the
// spreadsheet import refuse it in the same words.

import { HttpError } from "../errors.js";
import type { Product } from "../records.js";

/** The other product of the store that already holds this product's barcode, if any. */
export function barcodeOwner(products: readonly Product[], storeId: string, barcode: string, self: Pick<Product, "id"> | undefined): Product | undefined {
  if (barcode === "") return undefined;
  return products.find((candidate) => candidate.storeId === storeId && candidate.barcode === barcode && candidate.id !== self?.id);
}

export const barcodeTakenMessage = (owner: Pick<Product, "name" | "sku">) => `Código de barras já cadastrado no produto ${owner.name} (SKU ${owner.sku}).`;

/** Refuses, with 409, a barcode another product of the store holds. */
export function refuseTakenBarcode(products: readonly Product[], product: Product): void {
  const owner = barcodeOwner(products, product.storeId, product.barcode, product);
  if (owner) throw new HttpError(409, barcodeTakenMessage(owner));
}
