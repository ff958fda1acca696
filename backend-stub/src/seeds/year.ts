// A busy shop's year on top of the demo store, for the benchmarks of the back office: sales every
// day of the twelve months that end today, customers' instalment plans (those already due are
// settled, the rest open) and the shop's own expenses, each paid when booked. Same records as the
// routes write, so every page reads them as it reads what the counter and the finance created.
// Deterministic: the same sizes give the same records, whatever the day's random numbers.

import { shopDayPlus, shopToday } from "../shop-day.js";
import type { StubFinanceInstallment, StubFinanceTitle, StubSettlement } from "../finance/records.js";
import { NO_NFCE, type SaleStatus, type StubSale } from "../sales/records.js";
import { SEED_STORE_ID } from "../seeds.js";
import type { StubState } from "../state.js";

export interface YearSizes {
  sales: number;
  /** Instalments in all, in plans of INSTALMENTS_PER_PLAN. */
  instalments: number;
  /** Expenses booked and paid at once. */
  entries: number;
}

/** @public The back-office benchmark seeds this year. */
export const BUSY_YEAR: YearSizes = { sales: 30_000, instalments: 10_000, entries: 2_000 };

const DAYS = 365;
const INSTALMENTS_PER_PLAN = 4;
const PAYMENT_METHODS = ["dinheiro", "pix", "debito", "credito"] as const;
const SELLERS = [
  { userId: "user-cashier", name: "Carla Dias" },
  { userId: "user-manager", name: "Gabriel Lima" },
  { userId: "user-admin", name: "Ana Souza" },
] as const;
const EXPENSES = [
  { categoryId: "cat-out-suppliers", description: "Compra de mercadoria" },
  { categoryId: "cat-out-energy", description: "Conta de energia" },
  { categoryId: "cat-out-rent", description: "Aluguel da loja" },
  { categoryId: "cat-out-card-fee", description: "Taxa da maquininha" },
] as const;

/** A small linear congruential generator: the same seed, the same year. */
function numbers(seed: number): () => number {
  let value = seed >>> 0;
  return () => {
    value = (Math.imul(value, 1_664_525) + 1_013_904_223) >>> 0;
    return value / 2 ** 32;
  };
}

const cents = (amount: number) => Math.round(amount * 100);
/**
 * The days of the year and after it, 0 being 364 days ago and 364 today, worked out once: the
 * shop's calendar goes through the time-zone data, too slow to ask again for every record.
 */
function calendar(): (index: number) => string {
  const days = new Map<number, string>();
  return (index) => {
    let day = days.get(index);
    if (day === undefined) {
      day = shopDayPlus(index - (DAYS - 1));
      days.set(index, day);
    }
    return day;
  };
}
const pick = <T>(list: readonly T[], random: () => number): T => list[Math.floor(random() * list.length)]!;

function yearSales(state: StubState, count: number, dayOf: (index: number) => string): StubSale[] {
  const random = numbers(1);
  const goods = state.products.filter((product) => product.storeId === SEED_STORE_ID && product.type === "product" && product.active);
  const customers = state.customers.filter((customer) => customer.storeId === SEED_STORE_ID).map((customer) => customer.id);
  return Array.from({ length: count }, (_, index) => {
    const id = `year-sale-${index + 1}`;
    const day = dayOf(Math.floor((index * DAYS) / count));
    // Opening hours, 08:00 to 19:59 in the shop's zone (UTC-3).
    const minute = 8 * 60 + Math.floor(random() * 12 * 60);
    const date = `${day}T${String(Math.floor(minute / 60) + 3).padStart(2, "0")}:${String(minute % 60).padStart(2, "0")}:00.000Z`;
    const items = Array.from({ length: 1 + Math.floor(random() * 3) }, (_, line) => {
      const product = pick(goods, random);
      return { id: `${id}-item-${line + 1}`, saleId: id, productId: product.id, productName: product.name, quantity: 1 + Math.floor(random() * 3), unitPrice: product.price, itemId: null };
    });
    const total = items.reduce((sum, item) => sum + cents(item.quantity * item.unitPrice), 0) / 100;
    const method = pick(PAYMENT_METHODS, random);
    const seller = pick(SELLERS, random);
    const status: SaleStatus = random() < 0.02 ? "cancelada" : "autorizada";
    return {
      ...NO_NFCE,
      id,
      storeId: SEED_STORE_ID,
      date,
      customerId: random() < 0.3 ? pick(customers, random) : null,
      items,
      subtotal: total,
      discount: 0,
      total,
      payments: [{ method, amount: total }],
      paymentMethod: method,
      status,
      operator: seller.name,
      sellerUserId: seller.userId,
      rejectionReason: null,
      ...(status === "cancelada" ? { cancelledAt: date } : {}),
    };
  });
}

function settlement(title: StubFinanceTitle, installment: StubFinanceInstallment, sign: 1 | -1, settledAt: string, method: string): StubSettlement {
  return {
    id: `${installment.id}-stl`,
    storeId: SEED_STORE_ID,
    titleId: title.id,
    installmentId: installment.id,
    kind: "payment",
    amountCents: sign * installment.amountCents,
    settledAt,
    cashAccountId: "acc-banco",
    method,
    reversesId: null,
    reversalReason: null,
    parentSettlementId: null,
  };
}

function title(id: string, fields: Pick<StubFinanceTitle, "direction" | "categoryId" | "date" | "description" | "customerId" | "partyType">, installments: StubFinanceInstallment[]): StubFinanceTitle {
  return { id, storeId: SEED_STORE_ID, supplierId: null, documentType: null, monthlyInterestPercent: null, latePenaltyPercent: null, installments, ...fields };
}

/** Plans sold on the store's own credit, one a month apart; an instalment already due is settled on its day. */
function instalmentPlans(state: StubState, instalments: number, today: string, dayOf: (index: number) => string) {
  const random = numbers(2);
  const customers = state.customers.filter((customer) => customer.storeId === SEED_STORE_ID).map((customer) => customer.id);
  const titles: StubFinanceTitle[] = [];
  const settlements: StubSettlement[] = [];
  const plans = Math.ceil(instalments / INSTALMENTS_PER_PLAN);
  for (let plan = 0; plan < plans; plan += 1) {
    const id = `year-plan-${plan + 1}`;
    const firstDay = Math.floor((plan * DAYS) / plans);
    const amountCents = 2_000 + Math.floor(random() * 30_000);
    const size = Math.min(INSTALMENTS_PER_PLAN, instalments - plan * INSTALMENTS_PER_PLAN);
    const parts: StubFinanceInstallment[] = Array.from({ length: size }, (_, index) => ({
      id: `${id}-inst-${index + 1}`,
      number: index + 1,
      dueDate: dayOf(firstDay + 30 * (index + 1)),
      amountCents,
      status: "aberta",
      paidCents: 0,
      expectedMethod: null,
      cancelReason: null,
    }));
    const planTitle = title(id, { direction: "receivable", categoryId: "cat-in-sales", date: dayOf(firstDay), description: `Carnê ${plan + 1}`, customerId: pick(customers, random), partyType: "customer" }, parts);
    for (const part of parts) {
      if (part.dueDate > today) continue;
      part.status = "paga";
      part.paidCents = part.amountCents;
      settlements.push(settlement(planTitle, part, 1, part.dueDate, "pix"));
    }
    titles.push(planTitle);
  }
  return { titles, settlements };
}

function expenses(count: number, dayOf: (index: number) => string) {
  const random = numbers(3);
  const titles: StubFinanceTitle[] = [];
  const settlements: StubSettlement[] = [];
  for (let index = 0; index < count; index += 1) {
    const id = `year-expense-${index + 1}`;
    const day = dayOf(Math.floor((index * DAYS) / count));
    const kind = pick(EXPENSES, random);
    const part: StubFinanceInstallment = { id: `${id}-inst-1`, number: 1, dueDate: day, amountCents: 5_000 + Math.floor(random() * 200_000), status: "paga", paidCents: 0, expectedMethod: null, cancelReason: null };
    part.paidCents = part.amountCents;
    const expense = title(id, { direction: "payable", categoryId: kind.categoryId, date: day, description: kind.description, customerId: null, partyType: "none" }, [part]);
    titles.push(expense);
    settlements.push(settlement(expense, part, -1, day, "pix"));
  }
  return { titles, settlements };
}

/** Adds a year of the store's life to the state; finance counts from the year's first day. */
export function seedYear(state: StubState, sizes: YearSizes = BUSY_YEAR): void {
  const today = shopToday();
  const dayOf = calendar();
  state.sales.push(...yearSales(state, sizes.sales, dayOf));
  const plans = instalmentPlans(state, sizes.instalments, today, dayOf);
  const paid = expenses(sizes.entries, dayOf);
  state.finance.titles.push(...plans.titles, ...paid.titles);
  state.finance.settlements.push(...plans.settlements, ...paid.settlements);
  state.finance.setups = state.finance.setups.filter((setup) => setup.storeId !== SEED_STORE_ID);
  state.finance.setups.push({ storeId: SEED_STORE_ID, financeStartedAt: dayOf(0), openingBalanceCents: 1_000_000 });
}
