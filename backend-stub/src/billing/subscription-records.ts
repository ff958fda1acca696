// The reminder settings and the monthly charges of a store. Amounts in whole centavos.

export interface StubReminders {
  reminderDaysBefore: number;
  overdueNoticeDays: number | null;
  notifyIssuer: boolean;
  issuerEmails: string | null;
}

type SubscriptionRunStatus = "lancado" | "emitido" | "enviado" | "falhou";

export interface StubSubscriptionRun {
  dueDate: string;
  status: SubscriptionRunStatus;
  message: string | null;
}

export interface StubSubscription {
  id: string;
  storeId: string;
  customerId: string;
  categoryId: string;
  description: string;
  amountCents: number;
  listAmountCents: number | null;
  /** 0: the month's first business day; else 1 to 28. */
  dueDay: number;
  leadDays: number;
  nextDueDate: string;
  active: boolean;
  lastRun: StubSubscriptionRun | null;
}

export const DEFAULT_REMINDERS: StubReminders = { reminderDaysBefore: 1, overdueNoticeDays: null, notifyIssuer: true, issuerEmails: null };
