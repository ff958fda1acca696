// Commission payments. Each one is booked in finance as a paid expense in "Comissões de
// vendedores" (`expenseId` is that title's id), leaving one of finance's cash accounts.

interface StubCommissionPayment {
  id: string;
  storeId: string;
  sellerUserId: string;
  cashAccountId: string;
  /** Centavos. */
  amount: number;
  paidAt: string;
  expenseId: string;
}

export interface CommissionsState {
  payments: StubCommissionPayment[];
}

export const COMMISSION_EXPENSE_CATEGORY = "Comissões de vendedores";
