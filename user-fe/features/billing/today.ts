// "Today" for due dates is the shop's calendar day in São Paulo, whatever the computer's clock zone:
// a bare UTC date turns 21:00 into tomorrow, and a boleto due today would read as overdue.
import { shopToday } from "@/shared/format";

export function todayInSaoPaulo(now: Date = new Date()): string {
  return shopToday(now);
}
