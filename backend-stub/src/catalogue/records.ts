// The catalogue beyond the products themselves: categories, custom properties, serialized units and
// uploaded files.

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
