// Protest or negative listing that a Banco do Brasil boleto may carry after its due date: the
// store's default from its agreement, or an override chosen on the page.

import { AfterDueAction, type AfterDueRule } from "@/shared/records";

export { AfterDueAction, type AfterDueRule };

const AFTER_DUE_LIMITS: Readonly<Record<"protestar" | "negativar", { min: number; max: number }>> = {
  protestar: { min: 3, max: 29 },
  negativar: { min: 1, max: 29 },
};

export const DEFAULT_AFTER_DUE_DAYS = 10;

// The select's value that keeps the store's rule; it never reaches the back-end.
export const STORE_DEFAULT_AFTER_DUE = "padrao";
export type AfterDueChoice = typeof STORE_DEFAULT_AFTER_DUE | AfterDueAction;

export const AFTER_DUE_TEXTS = {
  label: "Protesto ou negativação",
  storeDefault: (rule: string) => `Padrão da loja (${rule})`,
  storeDefaultNone: "não aplicar",
  none: "Não aplicar",
  protest: "Protestar",
  negativate: "Negativar",
  days: "Dias após o vencimento",
  unknownAction: "Escolha protestar, negativar ou não aplicar.",
  protestRange: "O protesto vai de 3 a 29 dias após o vencimento.",
  negativateRange: "A negativação vai de 1 a 29 dias após o vencimento.",
  afterDue: " após o vencimento",
} as const;

const ACTIONS: readonly string[] = Object.values(AfterDueAction);

export function validateAfterDue(rule: AfterDueRule): string | null {
  if (rule.action === AfterDueAction.NONE) return null;
  if (!ACTIONS.includes(rule.action)) return AFTER_DUE_TEXTS.unknownAction;
  const { min, max } = AFTER_DUE_LIMITS[rule.action];
  const days = rule.days;
  if (days === null || !Number.isInteger(days) || days < min || days > max) {
    return rule.action === AfterDueAction.PROTEST ? AFTER_DUE_TEXTS.protestRange : AFTER_DUE_TEXTS.negativateRange;
  }
  return null;
}

export function describeAfterDue(rule: AfterDueRule | null): string | null {
  if (!rule || rule.action === AfterDueAction.NONE || !rule.days) return null;
  const days = `${rule.days} ${rule.days === 1 ? "dia" : "dias"}`;
  if (rule.action === AfterDueAction.PROTEST) return `Protesto ${days}${AFTER_DUE_TEXTS.afterDue}`;
  if (rule.action === AfterDueAction.NEGATIVATE) return `Negativação no SERASA ${days}${AFTER_DUE_TEXTS.afterDue}`;
  return null;
}

export function storeDefaultLabel(storeRule: AfterDueRule): string {
  const description = describeAfterDue(storeRule);
  return AFTER_DUE_TEXTS.storeDefault(description === null ? AFTER_DUE_TEXTS.storeDefaultNone : description.replace(AFTER_DUE_TEXTS.afterDue, ""));
}

// The store's rule from its agreement; only Banco do Brasil agreements carry one.
export function storeAfterDueRule(account: { provider: string; afterDueAction?: AfterDueAction | null; afterDueDays?: number | null } | null): AfterDueRule | null {
  if (!account || account.provider !== "bb") return null;
  return { action: account.afterDueAction ?? AfterDueAction.NONE, days: account.afterDueDays ?? null };
}

export type AfterDueOverride =
  | { kind: "none" }
  | { kind: "override"; fields: { afterDueAction: AfterDueAction; afterDueDays: number | null } }
  | { kind: "invalid"; message: string };

// What a page adds to its body for the choice: nothing for the store's default, else the action
// and its days, after the same check the back-end makes.
export function afterDueOverride(choice: AfterDueChoice, daysText: string): AfterDueOverride {
  if (choice === STORE_DEFAULT_AFTER_DUE) return { kind: "none" };
  const typed = /^\d+$/.test(daysText.trim()) ? Number(daysText.trim()) : null;
  const days = choice === AfterDueAction.NONE ? null : typed !== null && typed > 0 ? typed : null;
  const problem = validateAfterDue({ action: choice, days });
  return problem === null ? { kind: "override", fields: { afterDueAction: choice, afterDueDays: days } } : { kind: "invalid", message: problem };
}
