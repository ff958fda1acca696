// Catalogue beyond the products themselves: categories, custom properties, serialized units and
// uploaded files. Functions, not constants, so every reset hands out fresh objects.

import { SEED_STORE_ID } from "../seeds.js";
import type { CatalogueState } from "../catalogue/records.js";

export function seedCatalogue(): CatalogueState {
  const createdAt = "2025-01-10T12:00:00.000Z";
  return {
    categories: [
      { id: "cat-1", storeId: SEED_STORE_ID, name: "Bebidas", description: "", createdAt },
      { id: "cat-2", storeId: SEED_STORE_ID, name: "Mercearia", description: "Secos e enlatados", createdAt },
      { id: "cat-3", storeId: SEED_STORE_ID, name: "Serviços", description: "", createdAt },
      // Every seeded product's category is one of the list: a product form opened on one finds its category.
      { id: "cat-4", storeId: SEED_STORE_ID, name: "Frios", description: "", createdAt },
      { id: "cat-5", storeId: SEED_STORE_ID, name: "Utilidades", description: "", createdAt },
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
