// Commission payments and the finance records they touch: the store's cash accounts and the paid
// expenses booked in "Comissões de vendedores". The finance module itself is not kept here.

export interface StubCashAccount {
  id: string;
  storeId: string;
  name: string;
  active: boolean;
  systemKey: string | null;
}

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
  cashAccounts: StubCashAccount[];
  payments: StubCommissionPayment[];
  expenses: StubExpense[];
}

export const COMMISSION_EXPENSE_CATEGORY = "Comissões de vendedores";
