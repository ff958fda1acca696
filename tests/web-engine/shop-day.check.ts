// The shop's calendar and the bare-date formatters under the web view's engine: its ICU writes
// some locales' dates in another order than Node's, so a helper that read a formatted text would
// pass the unit tests and fail in the shell.
import { formatDateOnly, formatMonthLabel } from "../../user-fe/shared/format/dates";
import { SHOP_DAY_CASES } from "../../user-fe/shared/format/shop-day.cases.testing";
import { shopMonthEnd, shopMonthStart, shopToday, shopTodayPlusDays } from "../../user-fe/shared/format/shop-day";

const faults: string[] = [];
const expectSame = (what: string, got: unknown, expected: unknown) => {
  if (got !== expected) faults.push(`${what}: got ${JSON.stringify(got)}, expected ${JSON.stringify(expected)}`);
};

for (const row of SHOP_DAY_CASES) {
  const now = new Date(row.instant);
  expectSame(`shopToday at ${row.instant}`, shopToday(now), row.today);
  expectSame(`shopMonthStart at ${row.instant}`, shopMonthStart(now), row.monthStart);
  expectSame(`shopMonthEnd at ${row.instant}`, shopMonthEnd(now), row.monthEnd);
  expectSame(`shopTodayPlusDays(1) at ${row.instant}`, shopTodayPlusDays(1, now), row.tomorrow);
  expectSame(`shopTodayPlusDays(-30) at ${row.instant}`, shopTodayPlusDays(-30, now), row.aMonthAgo);
}

for (const [bareDate, shown] of [
  ["2026-12-17", "17/12/2026"],
  ["2028-02-29", "29/02/2028"],
  ["2026-01-05T10:00:00Z", "05/01/2026"],
  ["2026-02-30", ""],
] as const) {
  expectSame(`formatDateOnly(${bareDate})`, formatDateOnly(bareDate), shown);
}
expectSame("formatMonthLabel(2026-03)", formatMonthLabel("2026-03"), "Março de 2026");

(globalThis as { engineCheckReport?: string }).engineCheckReport = faults.length === 0 ? "ok" : faults.join("\n");
