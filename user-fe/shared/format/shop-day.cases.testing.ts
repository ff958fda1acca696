// Instants around the edges of the shop's calendar, with the days the shop reads at them: shared
// by the unit test under Node and the check under the desktop shell's JavaScript engine.

export interface ShopDayCase {
  instant: string;
  today: string;
  monthStart: string;
  monthEnd: string;
  tomorrow: string;
  aMonthAgo: string;
}

export const SHOP_DAY_CASES: ShopDayCase[] = [
  // 22:30 in São Paulo is already the next day in UTC.
  { instant: "2026-12-17T01:30:00Z", today: "2026-12-16", monthStart: "2026-12-01", monthEnd: "2026-12-31", tomorrow: "2026-12-17", aMonthAgo: "2026-11-16" },
  // One second before and at midnight in São Paulo.
  { instant: "2026-12-17T02:59:59Z", today: "2026-12-16", monthStart: "2026-12-01", monthEnd: "2026-12-31", tomorrow: "2026-12-17", aMonthAgo: "2026-11-16" },
  { instant: "2026-12-17T03:00:00Z", today: "2026-12-17", monthStart: "2026-12-01", monthEnd: "2026-12-31", tomorrow: "2026-12-18", aMonthAgo: "2026-11-17" },
  // The last evening of February, and of the year.
  { instant: "2026-03-01T02:59:59Z", today: "2026-02-28", monthStart: "2026-02-01", monthEnd: "2026-02-28", tomorrow: "2026-03-01", aMonthAgo: "2026-01-29" },
  { instant: "2027-01-01T02:00:00Z", today: "2026-12-31", monthStart: "2026-12-01", monthEnd: "2026-12-31", tomorrow: "2027-01-01", aMonthAgo: "2026-12-01" },
  { instant: "2027-01-01T03:00:00Z", today: "2027-01-01", monthStart: "2027-01-01", monthEnd: "2027-01-31", tomorrow: "2027-01-02", aMonthAgo: "2026-12-02" },
  // A leap year's February, and its leap day.
  { instant: "2028-02-10T12:00:00Z", today: "2028-02-10", monthStart: "2028-02-01", monthEnd: "2028-02-29", tomorrow: "2028-02-11", aMonthAgo: "2028-01-11" },
  { instant: "2028-03-01T01:00:00Z", today: "2028-02-29", monthStart: "2028-02-01", monthEnd: "2028-02-29", tomorrow: "2028-03-01", aMonthAgo: "2028-01-30" },
  // A month with single-digit days on both sides of its start.
  { instant: "2026-10-01T02:59:00Z", today: "2026-09-30", monthStart: "2026-09-01", monthEnd: "2026-09-30", tomorrow: "2026-10-01", aMonthAgo: "2026-08-31" },
];
