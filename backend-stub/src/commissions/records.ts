// Commission payments and the paid expenses they book in "Comissões de vendedores". The cash
// accounts they leave from are finance's (`state.finance.cashAccounts`).

export interface StubCommissionPayment {
  id: string;
  storeId: string;
  sellerUserId: string;
  cashAccountId: string;
  /** Centavos. */
  amount: number;
  paidAt: string;
  expenseId: string;
}

export interface StubExpense {
  id: string;
  storeId: string;
  category: string;
  description: string;
  cashAccountId: string;
  /** Centavos. */
  amount: number;
  paidAt: string;
  status: "paid";
}

export interface CommissionsState {
  payments: StubCommissionPayment[];
  expenses: StubExpense[];
}

export const COMMISSION_EXPENSE_CATEGORY = "Comissões de vendedores";
