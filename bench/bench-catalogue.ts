// The benches' catalogue on the stand-in: products named as a hardware and grocery shop's are,
// from one of the seeded products.

import type { Product } from "../backend-stub/src/index";

const WORDS = ["Parafuso", "Arruela", "Café", "Açúcar", "Pilha", "Cabo", "Tomada", "Lâmpada", "Fita", "Cola", "Prego", "Bucha"];
const SIZES = ["3 mm", "5 mm", "8 mm", "12 mm", "1/4", "3/8", "500 g", "1 kg", "AA", "AAA"];

// Products from..to-1 of the bench's catalogue; growing it keeps the earlier ones as they were.
export function benchCatalogue(template: Product, from: number, to: number): Product[] {
  return Array.from({ length: to - from }, (_, offset) => from + offset).map((index) => ({
    ...template,
    id: "bench-" + index,
    name: `${WORDS[index % WORDS.length]} ${SIZES[Math.floor(index / WORDS.length) % SIZES.length]} modelo ${index}`,
    sku: "BN-" + String(index).padStart(6, "0"),
    barcode: "789" + String(index).padStart(10, "0"),
    stock: 100,
    trackingType: "aggregate",
    type: "product",
    active: true,
  }));
}

/** Appends the items one by one: spreading 200,000 of them into push() overflows the stack. */
export function appendAll<T>(target: T[], items: Iterable<T>): void {
  for (const item of items) target.push(item);
}
