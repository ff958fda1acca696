// The overdue collection list: boletos the bank still shows open after their due date, grouped by
// customer, with the customer's contacts and the last send logged on any of the group's titles.

import { shopToday } from "../shop-day.js";
import { reais, type BillingState } from "./records.js";
import { storeTitles, titleCustomer } from "./rules.js";
import type { RequestOf } from "../request.js";
import type { Customer } from "../records.js";
import type { FinanceState } from "../finance/records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { customers: Customer[]; billing: BillingState; finance: FinanceState };

const NO_CUSTOMER = "Sem cliente cadastrado";
const DAY_MS = 86_400_000;
const daysBetween = (from: string, to: string) => Math.round((Date.parse(to + "T00:00:00Z") - Date.parse(from + "T00:00:00Z")) / DAY_MS);

export function overdueGroups(ctx: RequestOf<State>) {
  const today = shopToday();
  const groups = new Map<string, { customerId: string | null; customerName: string; phone: string | null; email: string | null; totalCents: number; maxDaysLate: number; titleIds: Set<string>; boletos: object[] }>();
  for (const title of storeTitles(ctx)) {
    for (const installment of title.installments) {
      if (installment.status !== "aberta") continue;
      const charge = ctx.state.billing.charges.find((candidate) => candidate.installmentId === installment.id && candidate.status === "registrado");
      if (!charge || charge.dueDate >= today) continue;
      const customer = titleCustomer(ctx, title);
      const key = customer?.id ?? "";
      const group = groups.get(key) ?? { customerId: customer?.id ?? null, customerName: customer?.name ?? NO_CUSTOMER, phone: customer?.phone ?? null, email: customer?.email ?? null, totalCents: 0, maxDaysLate: 0, titleIds: new Set<string>(), boletos: [] };
      group.totalCents += charge.amountCents;
      group.maxDaysLate = Math.max(group.maxDaysLate, daysBetween(charge.dueDate, today));
      group.titleIds.add(title.id);
      group.boletos.push({ chargeId: charge.id, titleId: title.id, description: title.description, number: installment.number, amount: reais(charge.amountCents), dueDate: charge.dueDate });
      groups.set(key, group);
    }
  }
  return [...groups.values()].map(({ customerId, customerName, phone, email, totalCents, maxDaysLate, titleIds, boletos }) => ({
    customerId,
    customerName,
    phone,
    email,
    total: reais(totalCents),
    maxDaysLate,
    lastSentAt: ctx.state.billing.sendLogs.filter((log) => titleIds.has(log.titleId)).map((log) => log.sentAt).sort().at(-1) ?? null,
    boletos,
  }));
}
