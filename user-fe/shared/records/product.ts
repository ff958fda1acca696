// Catalogue records as the server exchanges them. Types only: the counter, the offline
// copy and the catalogue pages all read these shapes.

export type ProductType = "product" | "service";
export type TrackingType = "aggregate" | "serialized" | "none";
type ProductUnit = "UN" | "KG" | "LT" | "MT" | "KT" | "PC";

export const CapturePoint = {
  PRODUCT_DEFINITION: "PRODUCT_DEFINITION",
  INVENTORY_ENTRY: "INVENTORY_ENTRY",
} as const;
export type CapturePoint = (typeof CapturePoint)[keyof typeof CapturePoint];

type AttributeType = "text" | "number" | "boolean";
export type AttributeScope = "global" | "category";

export interface ProductAttribute {
  id: string;
  name: string;
  type: AttributeType;
  scope: AttributeScope;
  categoryName?: string | null;
  required: boolean;
  // Old records lack it; readers take it as PRODUCT_DEFINITION.
  capturePoint?: CapturePoint;
}

// Always a text: a yes/no property holds "true" or "false", a number property the typed text.
export interface AttributeValue {
  attributeId: string;
  value: string;
  // Carried by the server when it reads a product's values.
  name?: string;
}

interface ProductImage {
  fileId: string;
  url: string;
}

export interface Category {
  id: string;
  name: string;
  description: string;
  createdAt: string;
}

export interface Product {
  id: string;
  name: string;
  sku: string;
  barcode: string;
  description: string;
  type: ProductType;
  trackingType: TrackingType;
  price: number;
  // Readers treat a value that is not a number as absent.
  cost?: number | null;
  stock: number;
  minStock: number;
  active: boolean;
  category: string;
  unit: ProductUnit | string;
  ncm?: string | null;
  cfop?: string | null;
  cst?: string | null;
  origin?: number | null;
  csosn?: string | null;
  icmsAliquot?: number | null;
  pisAliquot?: number | null;
  cofinsAliquot?: number | null;
  serviceCode?: string | null;
  issRate?: number | null;
  cTribMun?: string | null;
  nbs?: string | null;
  warrantyAvailable?: boolean;
  warrantyMonths?: number | null;
  images: ProductImage[];
  customProperties: AttributeValue[];
}

export type ProductItemStatus = "available" | "sold" | "returned";

export interface ProductItemAttributeValue {
  attributeId: string;
  value: string;
  attribute?: { id: string; name: string; type: AttributeType };
}

export interface ProductItem {
  id: string;
  productId: string;
  status: ProductItemStatus;
  cost: number | null;
  createdAt: string;
  attributeValues: ProductItemAttributeValue[];
}

export interface UploadedFile {
  id: string;
  url: string;
}
