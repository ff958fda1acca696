import { describe, expect, it } from "vitest";
import type { SaleDetail } from "@/shared/records/sale";
import { saleReceiptDocument } from "./receipt";

const sale = (product: SaleDetail["items"][number]["product"]): SaleDetail =>
  ({
    id: "0190f1c2-7a00-7000-8000-00f04eea65ab",
    date: "2026-12-16T15:00:00.000Z",
    items: [{ id: "l1", saleId: "s", productId: "p", productName: "Pilha AA", quantity: 1, unitPrice: 12, itemId: null, productItem: null, product }],
    subtotal: 12,
    discount: 0,
    total: 12,
    payments: [{ method: "dinheiro", amount: 12 }],
    operator: "",
  }) as unknown as SaleDetail;

describe("the sale page's reprint", () => {
  // The counter's receipt printed the product's unit; the reprint says the same.
  it.each<[string, SaleDetail["items"][number]["product"], string]>([
    ["the product's unit", { unit: "PC", warrantyAvailable: false, warrantyMonths: null, customProperties: [] }, "1 PC x"],
    ["UN for a product the server no longer knows", null, "1 UN x"],
  ])("prints %s", (_name, product, line) => {
    const text = JSON.stringify(saleReceiptDocument(sale(product), { company: null, fallbackName: "Loja", paper: "bobina80", customerName: null }));
    expect(text).toContain(line);
  });
});
