// Billing an issued NF: its duplicatas are the boleto plan, checked like every plan before
// anything reaches the bank; and the address of the NF's page in Bling.

import { toCents } from "@/shared/format";
import { checkInstallmentPlan, isCalendarDate, PLANNER_TEXTS, type PlanFault, rowCents } from "@/shared/installments";
import { INVOICE_CHARGE_TEXTS as T } from "./invoice-charge-texts";
import type { InvoiceChargeLookup } from "./records";

// Where Bling's web application lives; the NF page's path under it is Bling's own.
const BLING_WEB_BASE = "https://www.bling.com.br/";
export const blingInvoicePageUrl = (blingInvoiceId: string) => `${BLING_WEB_BASE}notas.fiscais.php#edit/${encodeURIComponent(blingInvoiceId)}`;

const FAULT_TEXTS: Record<PlanFault, string> = {
  too_few: T.duplicataSum,
  sum: T.duplicataSum,
  undated: T.duplicataUndated,
  not_positive: T.duplicataEmpty,
  past: PLANNER_TEXTS.past,
  order: PLANNER_TEXTS.order,
};

/** Why the NF's duplicatas cannot become boletos, or null. One duplicata is checked like a plan row. */
export function duplicatasProblem(invoice: Pick<InvoiceChargeLookup, "installments" | "total">, today: string): string | null {
  const rows = invoice.installments.map((row) => ({ dueDate: row.dueDate, amount: row.amount }));
  if (rows.length === 1) {
    const [row] = rows;
    if (!isCalendarDate(row!.dueDate)) return T.duplicataUndated;
    if (row!.dueDate < today) return PLANNER_TEXTS.past;
    const cents = rowCents(row!.amount);
    if (cents === null || !(cents > 0)) return T.duplicataEmpty;
    return cents === toCents(invoice.total) ? null : T.duplicataSum;
  }
  const fault = checkInstallmentPlan(invoice.total, rows, { today, boletos: true });
  return fault === null ? null : FAULT_TEXTS[fault];
}
