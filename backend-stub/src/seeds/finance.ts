// Finance of the demo store: not set up yet, its cash drawer and a bank account (one inactive
// account beside them), a small chart of accounts, and the receivable titles that billing
// collects. Due dates are relative to the reset. Functions, so every reset hands out fresh records.

import { shopDayPlus, shopToday } from "../shop-day.js";
import { SEED_STORE_ID } from "../seeds.js";
import type { FinanceState, StubFinanceCategory, StubFinanceTitle } from "../finance/records.js";

const installments = (prefix: string, amounts: number[], firstDay: number) =>
  amounts.map((amountCents, index) => ({
    id: `${prefix}-${index + 1}`,
    number: index + 1,
    dueDate: shopDayPlus(firstDay + 30 * index),
    amountCents,
    status: "aberta" as const,
    paidCents: 0,
    expectedMethod: null,
    cancelReason: null,
  }));

function receivable(id: string, customerId: string, description: string, amounts: number[], firstDay: number): StubFinanceTitle {
  return {
    id,
    storeId: SEED_STORE_ID,
    customerId,
    description,
    direction: "receivable",
    categoryId: "cat-in-sales",
    date: shopToday(),
    partyType: "customer",
    supplierId: null,
    documentType: null,
    monthlyInterestPercent: null,
    latePenaltyPercent: null,
    installments: installments(`${id}-inst`, amounts, firstDay),
  };
}

export function seedFinanceTitles(): StubFinanceTitle[] {
  return [
    receivable("tit-1", "cust-1", "Pedido 12", [10000, 10000, 10000], 10),
    receivable("tit-2", "cust-3", "Carnê da reforma", [20000, 15000, 15000], 5),
    receivable("tit-3", "cust-2", "Conserto da bicicleta", [5000, 5000, 5000], 10),
    receivable("tit-4", "cust-1", "Mensalidade", [15000], 0),
  ];
}

function seedCategories(): StubFinanceCategory[] {
  const category = (id: string, name: string, direction: "in" | "out", parentId: string | null, active = true) => ({ id, storeId: SEED_STORE_ID, name, direction, parentId, active });
  return [
    category("cat-in", "Receitas", "in", null),
    category("cat-in-sales", "Vendas", "in", "cat-in"),
    category("cat-in-services", "Serviços", "in", "cat-in"),
    category("cat-in-old", "Receitas antigas", "in", "cat-in", false),
    category("cat-in-penalties", "Multas", "in", "cat-in"),
    category("cat-in-interest", "Juros recebidos", "in", "cat-in"),
    category("cat-out", "Despesas", "out", null),
    category("cat-out-rent", "Aluguel", "out", "cat-out"),
    category("cat-out-suppliers", "Fornecedores", "out", "cat-out"),
    category("cat-out-energy", "Energia", "out", "cat-out"),
    category("cat-out-card-fee", "Taxa de maquininha", "out", "cat-out"),
    category("cat-out-commissions", "Comissões de vendedores", "out", "cat-out"),
  ];
}

function lastMonth(): string {
  const [year, month] = shopToday().split("-").map(Number) as [number, number];
  return month === 1 ? `${year - 1}-12` : `${year}-${String(month - 1).padStart(2, "0")}`;
}

export function seedFinance(titles: StubFinanceTitle[]): FinanceState {
  return {
    setups: [],
    paymentTerms: [],
    cashAccounts: [
      { id: "acc-caixa", storeId: SEED_STORE_ID, name: "Caixa da loja", active: true, systemKey: "caixa" },
      { id: "acc-banco", storeId: SEED_STORE_ID, name: "Conta corrente", active: true, systemKey: null },
      { id: "acc-antiga", storeId: SEED_STORE_ID, name: "Conta antiga", active: false, systemKey: null },
    ],
    categories: seedCategories(),
    titles,
    settlements: [],
    // Last month is closed, so the accountant's package of that month carries its closing.
    closedMonths: [{ storeId: SEED_STORE_ID, month: lastMonth(), closedAt: new Date().toISOString() }],
    recurrences: [],
  };
}
