// Sales figures of a period, computed in centavos from the recorded sales: finished sales are
// the ones not cancelled.

import { keptPayments } from "../sales/kept-payments.js";
import type { StubSale } from "../sales/records.js";
import { salesBetween } from "../sales/sales-index.js";
import type { Product } from "../records.js";
import { shopDay, shopHour, within, type Period } from "./period.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { products: Product[]; sales: StubSale[] };

export const cents = (amount: number) => Math.round(amount * 100);
const reais = (amountInCents: number) => amountInCents / 100;
// Quantities carry at most three decimals; summing them in thousandths keeps 0.1 + 0.2 at 0.3.
const thousandths = (quantity: number) => Math.round(quantity * 1000);

// The period's sales from the sales index, in the order they were recorded: groups and ties of the
// reports keep the order in which their sales came.
export function finishedSales(state: State, storeId: string, period: Period): StubSale[] {
  return salesBetween(state.sales, period.from, period.to)
    .filter((entry) => entry.storeId === storeId && within(period, entry.at) && entry.sale.status !== "cancelada")
    .sort((a, b) => a.position - b.position)
    .map((entry) => entry.sale);
}

export function salesKpis(sales: readonly StubSale[]) {
  const revenue = sales.reduce((sum, sale) => sum + cents(sale.total), 0);
  const items = sales.reduce((sum, sale) => sum + sale.items.reduce((lines, item) => lines + thousandths(item.quantity), 0), 0);
  return {
    totalSales: sales.length,
    totalRevenue: reais(revenue),
    averageTicket: sales.length === 0 ? 0 : reais(Math.round(revenue / sales.length)),
    itemsSold: items / 1000,
  };
}

export function hourlySales(sales: readonly StubSale[]) {
  const byHour = new Map<number, number>();
  for (const sale of sales) {
    const hour = shopHour(sale.date);
    byHour.set(hour, (byHour.get(hour) ?? 0) + cents(sale.total));
  }
  return [...byHour.entries()]
    .sort(([a], [b]) => a - b)
    .map(([hour, revenue]) => ({ hour: `${String(hour).padStart(2, "0")}h`, revenue: reais(revenue) }));
}

export function dailySales(sales: readonly StubSale[]) {
  const byDay = new Map<string, number>();
  for (const sale of sales) {
    const day = shopDay(sale.date);
    byDay.set(day, (byDay.get(day) ?? 0) + cents(sale.total));
  }
  return [...byDay.entries()].sort(([a], [b]) => a.localeCompare(b)).map(([date, revenue]) => ({ date, revenue: reais(revenue) }));
}

// Each payment counts once for its method with what it left in the shop (cash net of the change
// given back), so the methods add up to the sales; the percentage is the method's share.
export function paymentBreakdown(sales: readonly StubSale[]) {
  const byMethod = new Map<string, { count: number; amount: number }>();
  for (const sale of sales) {
    for (const payment of keptPayments(sale)) {
      const entry = byMethod.get(payment.method) ?? { count: 0, amount: 0 };
      entry.count += 1;
      entry.amount += payment.cents;
      byMethod.set(payment.method, entry);
    }
  }
  const whole = [...byMethod.values()].reduce((sum, entry) => sum + entry.amount, 0);
  return [...byMethod.entries()]
    .sort(([, a], [, b]) => b.amount - a.amount)
    .map(([method, entry]) => ({
      method,
      count: entry.count,
      percentage: whole === 0 ? 0 : Math.round((entry.amount / whole) * 1000) / 10,
      amount: reais(entry.amount),
    }));
}

// The sale's discount is shared among its lines in proportion to their amounts, in centavos,
// the last line taking what rounding left, so the net lines add up to the sale's total.
export function netLineCents(sale: StubSale): number[] {
  const gross = sale.items.map((item) => cents(item.quantity * item.unitPrice));
  const grossTotal = gross.reduce((sum, amount) => sum + amount, 0);
  const discount = cents(sale.discount);
  let shared = 0;
  return gross.map((amount, index) => {
    const share = index === gross.length - 1 ? discount - shared : grossTotal === 0 ? 0 : Math.round((discount * amount) / grossTotal);
    shared += share;
    return amount - share;
  });
}

const TOP_PRODUCTS = 10;

// Revenue is net of the sale's discount, shared among its lines, so the products add up to the sales.
export function topProducts(sales: readonly StubSale[]) {
  const byProduct = new Map<string, { name: string; quantity: number; revenue: number }>();
  for (const sale of sales) {
    const net = netLineCents(sale);
    sale.items.forEach((item, index) => {
      const entry = byProduct.get(item.productId) ?? { name: item.productName, quantity: 0, revenue: 0 };
      entry.quantity += thousandths(item.quantity);
      entry.revenue += net[index]!;
      byProduct.set(item.productId, entry);
    });
  }
  return [...byProduct.entries()]
    .sort(([, a], [, b]) => b.revenue - a.revenue || b.quantity - a.quantity)
    .slice(0, TOP_PRODUCTS)
    .map(([id, entry]) => ({ product: { id, name: entry.name }, quantitySold: entry.quantity / 1000, revenue: reais(entry.revenue) }));
}

const tracksStock = (product: Product) => product.type !== "service" && product.trackingType !== "none";
const isLowStock = (product: Product) => tracksStock(product) && product.minStock > 0 && product.stock <= product.minStock;

// Stock is valued at cost; a product without a known cost adds nothing to the value.
const stockValue = (product: Product) => (product.cost === null ? 0 : cents(Math.max(product.stock, 0) * product.cost));

function stockedProducts(state: State, storeId: string): Product[] {
  return state.products.filter((product) => product.storeId === storeId && product.active && tracksStock(product));
}

export function inventoryKpis(state: State, storeId: string) {
  const products = stockedProducts(state, storeId);
  return {
    totalItems: products.length,
    totalValue: reais(products.reduce((sum, product) => sum + stockValue(product), 0)),
    lowStockCount: products.filter(isLowStock).length,
    categoriesCount: new Set(products.map((product) => product.category || "Sem categoria")).size,
  };
}

export function inventoryByCategory(state: State, storeId: string) {
  const byCategory = new Map<string, { itemCount: number; value: number }>();
  for (const product of stockedProducts(state, storeId)) {
    const category = product.category || "Sem categoria";
    const entry = byCategory.get(category) ?? { itemCount: 0, value: 0 };
    entry.itemCount += 1;
    entry.value += stockValue(product);
    byCategory.set(category, entry);
  }
  const whole = [...byCategory.values()].reduce((sum, entry) => sum + entry.value, 0);
  return [...byCategory.entries()]
    .sort(([, a], [, b]) => b.value - a.value)
    .map(([category, entry]) => ({
      category,
      itemCount: entry.itemCount,
      percentage: whole === 0 ? 0 : Math.round((entry.value / whole) * 1000) / 10,
      value: reais(entry.value),
    }));
}
