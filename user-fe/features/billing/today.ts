// "Today" for due dates is the calendar day in São Paulo, whatever the computer's clock zone:
// a bare UTC date turns 21:00 into tomorrow, and a boleto due today would read as overdue.

const SAO_PAULO_DAY = new Intl.DateTimeFormat("en-CA", { timeZone: "America/Sao_Paulo", year: "numeric", month: "2-digit", day: "2-digit" });

export function todayInSaoPaulo(now: Date = new Date()): string {
  const parts = Object.fromEntries(SAO_PAULO_DAY.formatToParts(now).map((part) => [part.type, part.value]));
  return `${parts.year}-${parts.month}-${parts.day}`;
}
