// The finance records that other pages read besides finance's own: the cash accounts and the
// chart of accounts' categories (billing, the counter's settlements, imports, reports).

export const FlowDirection = { IN: "in", OUT: "out" } as const;
export type FlowDirection = (typeof FlowDirection)[keyof typeof FlowDirection];

export interface CashAccount {
  id: string;
  name: string;
  active: boolean;
  systemKey: string | null;
}

export interface FinanceCategory {
  id: string;
  name: string;
  direction: FlowDirection;
  parentId: string | null;
  active: boolean;
}

export interface CategoryQuery {
  direction?: FlowDirection;
  leavesOnly?: boolean;
}
