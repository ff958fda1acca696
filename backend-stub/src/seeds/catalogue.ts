// Catalogue beyond the products themselves: categories, custom properties, serialized units and
// uploaded files. Functions, not constants, so every reset hands out fresh objects.

import { SEED_STORE_ID } from "../seeds.js";

export interface StubCategory {
  id: string;
  storeId: string;
  name: string;
  description: string;
  createdAt: string;
}

export interface StubProductAttribute {
  id: string;
  storeId: string;
  name: string;
  type: "text" | "number" | "boolean";
  scope: "global" | "category";
  categoryName: string | null;
  required: boolean;
  capturePoint: "PRODUCT_DEFINITION" | "INVENTORY_ENTRY";
}

export interface StubProductItem {
  id: string;
  storeId: string;
  productId: string;
  /** "removed": written off (a stock count found it missing). */
  status: "available" | "sold" | "returned" | "removed";
  cost: number | null;
  createdAt: string;
  attributeValues: { attributeId: string; value: string }[];
}

export interface StubFile {
  id: string;
  storeId: string;
  mimeType: string;
  originalName: string;
  sizeBytes: number;
  category: string;
  /** Secret part of the pre-signed address; only a PUT that carries it is taken. */
  uploadToken: string;
  status: "pending" | "uploaded" | "confirmed";
  bytes: Buffer | null;
}

export interface CatalogueState {
  categories: StubCategory[];
  attributes: StubProductAttribute[];
  items: StubProductItem[];
  files: StubFile[];
}

export function seedCatalogue(): CatalogueState {
  const createdAt = "2025-01-10T12:00:00.000Z";
  return {
    categories: [
      { id: "cat-1", storeId: SEED_STORE_ID, name: "Bebidas", description: "", createdAt },
      { id: "cat-2", storeId: SEED_STORE_ID, name: "Mercearia", description: "Secos e enlatados", createdAt },
      { id: "cat-3", storeId: SEED_STORE_ID, name: "Serviços", description: "", createdAt },
    ],
    attributes: [
      { id: "attr-1", storeId: SEED_STORE_ID, name: "Origem do grão", type: "text", scope: "global", categoryName: null, required: false, capturePoint: "PRODUCT_DEFINITION" },
      { id: "attr-2", storeId: SEED_STORE_ID, name: "Gelado", type: "boolean", scope: "category", categoryName: "Bebidas", required: true, capturePoint: "PRODUCT_DEFINITION" },
      { id: "attr-3", storeId: SEED_STORE_ID, name: "Número de série", type: "text", scope: "global", categoryName: null, required: true, capturePoint: "INVENTORY_ENTRY" },
    ],
    items: [],
    files: [],
  };
}
