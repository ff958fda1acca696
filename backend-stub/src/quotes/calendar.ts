// Validity dates are the shop's calendar days, not UTC ones.

const SHOP_TIME_ZONE = "America/Sao_Paulo";
const DAY_MS = 86_400_000;

export function shopToday(now: Date = new Date()): string {
  return now.toLocaleDateString("sv-SE", { timeZone: SHOP_TIME_ZONE });
}

export function shopDayPlus(days: number, now: Date = new Date()): string {
  const [year, month, day] = shopToday(now).split("-").map(Number) as [number, number, number];
  return new Date(Date.UTC(year, month - 1, day) + days * DAY_MS).toISOString().slice(0, 10);
}

