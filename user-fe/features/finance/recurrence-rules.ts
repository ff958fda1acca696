// How a recurrence reads in the list, and which actions its status allows.

import { formatDateOnly } from "@/shared/format";
import { RECURRENCE_FREQUENCY_LABELS, type Recurrence, type RecurrenceStatus, type TitleDirection } from "./records";

export const RECURRENCES_PER_PAGE = 20;

export const RECURRENCE_CHIPS: Record<string, TitleDirection | undefined> = { Tudo: undefined, "A receber": "receivable", "A pagar": "payable" };

export const RECURRENCE_BADGES: Record<RecurrenceStatus, string> = { active: "recorrente_ativa", paused: "pausada", ended: "encerrada", completed: "concluida" };

/** "Mensal · dia 5 · 12x", "Semanal · até 31/12/2026". */
export function frequencyText(recurrence: Pick<Recurrence, "frequency" | "dueDay" | "occurrences" | "endDate">): string {
  let text = RECURRENCE_FREQUENCY_LABELS[recurrence.frequency];
  if (recurrence.frequency !== "weekly" && recurrence.frequency !== "biweekly" && recurrence.dueDay !== null) text += " · dia " + recurrence.dueDay;
  if (recurrence.occurrences !== null) text += " · " + recurrence.occurrences + "x";
  else if (recurrence.endDate !== null) text += " · até " + formatDateOnly(recurrence.endDate);
  return text;
}

export type RecurrenceAction = "edit" | "pause" | "resume" | "end";

export function recurrenceActions(status: RecurrenceStatus): RecurrenceAction[] {
  if (status === "ended") return [];
  if (status === "active") return ["edit", "pause", "end"];
  if (status === "paused") return ["edit", "resume", "end"];
  return ["edit", "end"];
}
