// Report periods. The interface sends bounds as the shop's wall-clock time without a zone
// ("2026-12-16T00:00:00") or as bare days; both are read in São Paulo's time, never in the
// server's, so a sale at 21:45 belongs to the day the shop saw it made.

import { HttpError } from "../errors.js";
import { shopInstant, shopWallTime, type WallTime } from "../shop-day.js";

export { shopDay, shopHour } from "../shop-day.js";

const DAY_MS = 24 * 60 * 60 * 1000;
const BOUND = /^(\d{4})-(\d{2})-(\d{2})(?:T(\d{2}):(\d{2})(?::(\d{2}))?)?$/;

const wallTimeAt = (instant: number): WallTime => shopWallTime(instant);

/** Midnight of the shop's day that holds this instant. */
export function startOfShopDay(instant: number): number {
  const t = wallTimeAt(instant);
  return shopInstant({ ...t, hour: 0, minute: 0, second: 0 });
}

function readBound(raw: string, name: string, end: boolean): number {
  const match = BOUND.exec(raw);
  if (!match) throw new HttpError(400, `Parâmetro ${name} inválido: use AAAA-MM-DD ou AAAA-MM-DDTHH:MM:SS.`);
  const [year, month, day, hour, minute, second] = match.slice(1).map((part) => (part === undefined ? undefined : Number(part)));
  const t: WallTime = {
    year: year!,
    month: month!,
    day: day!,
    hour: hour ?? 0,
    minute: minute ?? 0,
    second: second ?? 0,
  };
  const calendar = new Date(Date.UTC(t.year, t.month - 1, t.day));
  const realDay = calendar.getUTCFullYear() === t.year && calendar.getUTCMonth() === t.month - 1 && calendar.getUTCDate() === t.day;
  if (!realDay || t.hour > 23 || t.minute > 59 || t.second > 59) throw new HttpError(400, `Parâmetro ${name} inválido: a data não existe.`);
  const at = shopInstant(t);
  // A bare last day takes its whole day; a wall time to the second takes that whole second.
  if (!end) return at;
  return hour === undefined ? shopInstant({ ...t, hour: 23, minute: 59, second: 59 }) + 999 : at + 999;
}

/** A half-open interval of instants: from <= t < to + 1 ms. */
export interface Period {
  from: number;
  to: number;
}

/**
 * `from` and `to` of the query; a missing one falls back to the default period (the last
 * `defaultDays` days up to now, today included).
 */
export function readPeriod(query: URLSearchParams, now: number, defaultDays = 30): Period {
  const rawFrom = query.get("from");
  const rawTo = query.get("to");
  const to = rawTo === null || rawTo === "" ? now : readBound(rawTo, "to", true);
  const from =
    rawFrom === null || rawFrom === "" ? startOfShopDay(now) - (defaultDays - 1) * DAY_MS : readBound(rawFrom, "from", false);
  if (from > to) throw new HttpError(400, "Período inválido: o início vem depois do fim.");
  return { from, to };
}

export function readCompare(query: URLSearchParams): boolean {
  const raw = query.get("compare");
  if (raw === null || raw === "" || raw === "false") return false;
  if (raw === "true") return true;
  throw new HttpError(400, "Parâmetro compare inválido: use true ou false.");
}

export const within = (period: Period, instant: number) => instant >= period.from && instant <= period.to;

export const DAY_LENGTH_MS = DAY_MS;

function shiftMonths(instant: number, months: number): number {
  const t = wallTimeAt(instant);
  const monthIndex = t.year * 12 + (t.month - 1) + months;
  const year = Math.floor(monthIndex / 12);
  const month = (monthIndex % 12) + 1;
  const lastDay = new Date(Date.UTC(year, month, 0)).getUTCDate();
  return shopInstant({ ...t, year, month, day: Math.min(t.day, lastDay) }) + (instant % 1000);
}

function shiftDays(instant: number, days: number): number {
  const t = wallTimeAt(instant);
  const calendar = new Date(Date.UTC(t.year, t.month - 1, t.day + days));
  return shopInstant({ ...t, year: calendar.getUTCFullYear(), month: calendar.getUTCMonth() + 1, day: calendar.getUTCDate() }) - instant;
}

function wholeMonthsOf(period: Period): number {
  const start = wallTimeAt(period.from);
  const end = wallTimeAt(period.to);
  const endsMonth = wallTimeAt(period.to + 1).day === 1 && end.hour === 23 && end.minute === 59 && end.second === 59;
  if (start.day !== 1 || start.hour !== 0 || start.minute !== 0 || start.second !== 0 || !endsMonth) return 0;
  return (end.year * 12 + end.month) - (start.year * 12 + start.month) + 1;
}

/**
 * The period before this one, of the same length (whole months step back by months). When the
 * period is still running, both are cut at the same point: today up to now against yesterday up
 * to the same hour, this month up to today against last month up to the same day.
 */
export function previousPeriod(period: Period, now: number): { current: Period; previous: Period; partial: boolean } {
  const partial = now >= period.from && now < period.to;
  const current = { from: period.from, to: partial ? now : period.to };
  const months = wholeMonthsOf(period);
  if (months > 0) {
    return { current, previous: { from: shiftMonths(period.from, -months), to: shiftMonths(current.to, -months) }, partial };
  }
  const days = Math.max(1, Math.round((period.to + 1 - period.from) / DAY_MS));
  return { current, previous: { from: period.from + shiftDays(period.from, -days), to: current.to + shiftDays(current.to, -days) }, partial };
}
