// The checks a charge of a part or of an order's balance passes before it is sent: the fiscal
// document of a balance, then the plan through the shared plan validator (boletos also from today
// on, each after the one before), or the one due date checked like a plan row.

import { checkInstallmentPlan, type InstallmentPlanRow, isCalendarDate, type PlanFault, PLANNER_TEXTS } from "@/shared/installments";
import { CHARGE_TEXTS as T } from "./texts";

const MIN_FISCAL_DOCUMENT_LENGTH = 3;

export const fiscalDocumentMissing = (text: string) => text.trim().length < MIN_FISCAL_DOCUMENT_LENGTH;

export type ChargeSchedule = { mode: "single"; dueDate: string } | { mode: "plan"; rows: readonly InstallmentPlanRow[] };

function planFaultText(fault: PlanFault, sumText: string): string {
  switch (fault) {
    case "too_few":
    case "sum":
      return sumText;
    case "undated":
      return T.undatedRow;
    case "not_positive":
      return T.emptyRow;
    case "past":
      return PLANNER_TEXTS.past;
    case "order":
      return PLANNER_TEXTS.order;
  }
}

export function scheduleProblem(schedule: ChargeSchedule, amount: number, options: { today: string; boletos: boolean; sumText: string }): string | null {
  if (schedule.mode === "plan") {
    const fault = checkInstallmentPlan(amount, schedule.rows, { today: options.today, boletos: options.boletos });
    return fault === null ? null : planFaultText(fault, options.sumText);
  }
  if (!isCalendarDate(schedule.dueDate)) return T.noDue;
  return schedule.dueDate < options.today ? T.pastDue : null;
}

export const scheduleBody = (schedule: ChargeSchedule): { installmentPlan: InstallmentPlanRow[] } | { dueDate: string } =>
  schedule.mode === "plan" ? { installmentPlan: schedule.rows.map((row) => ({ dueDate: row.dueDate, amount: row.amount })) } : { dueDate: schedule.dueDate };
