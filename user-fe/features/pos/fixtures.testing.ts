import type { Product, ProductItem } from "@/shared/records";

export function product(overrides: Partial<Product> = {}): Product {
  return {
    id: "p-1",
    name: "Café Torrado 500 g",
    sku: "CAF-500",
    barcode: "7891000100103",
    description: "",
    type: "product",
    trackingType: "aggregate",
    price: 18.9,
    stock: 10,
    minStock: 2,
    active: true,
    category: "Mercearia",
    unit: "UN",
    images: [],
    customProperties: [],
    ...overrides,
  };
}

export function unit(id: string, productId = "p-phone", imei = "35" + id): ProductItem {
  return {
    id,
    productId,
    status: "available",
    cost: null,
    createdAt: "2026-01-01T00:00:00.000Z",
    attributeValues: [{ attributeId: "attr-imei", value: imei, attribute: { id: "attr-imei", name: "IMEI", type: "text" } }],
  };
}
