import { formatQuantity } from "@/features/products";

// A product below its minimum: its stock against the minimum, in bold rejected colour.
export function StockCell({ stock, minStock, spaced = false }: { stock: number; minStock: number; spaced?: boolean }) {
  const separator = spaced ? " / " : "/";
  return <span className="font-semibold text-status-rejected">{formatQuantity(stock) + separator + formatQuantity(minStock)}</span>;
}
