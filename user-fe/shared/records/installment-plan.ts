// A title's instalment plan as the pages send it, and the protest or negative listing rule a
// Banco do Brasil boleto may carry after its due date. Finance books titles with them and billing
// registers boletos with them, so both read them from here.

export interface InstallmentPlanRow {
  // "YYYY-MM-DD", or "" while the user edits it.
  dueDate: string;
  amount: number;
}

export const AfterDueAction = { NONE: "nao_aplicar", PROTEST: "protestar", NEGATIVATE: "negativar" } as const;
export type AfterDueAction = (typeof AfterDueAction)[keyof typeof AfterDueAction];

export interface AfterDueRule {
  action: AfterDueAction;
  days: number | null;
}
