// NFs that Bling issued for the store, as far as billing reads them: number, access key, the
// customer, the duplicatas written on the NF and the Bling unit (head office or branch).

import { shopToday } from "../shop-day.js";

export const AUTHORISED_STATUSES = new Set([5, 6, 7]);

function addDays(day: string, days: number): string {
  const date = new Date(`${day}T12:00:00Z`);
  date.setUTCDate(date.getUTCDate() + days);
  return date.toISOString().slice(0, 10);
}

/** Duplicatas every 30 days from the issue, the centavos left over on the first. */
export function duplicatasOf(totalCents: number, count: number, issueDate: string) {
  const base = Math.floor(totalCents / count);
  return Array.from({ length: count }, (_, index) => ({
    number: index + 1,
    dueDate: addDays(issueDate, 30 * (index + 1)),
    amountCents: base + (index === 0 ? totalCents - base * count : 0),
  }));
}

/** A 44-digit access key with its modulo-11 check digit. */
export function accessKeyFor(cnpj: string, number: number, series = 1, issueDate = shopToday()): string {
  const yymm = issueDate.slice(2, 4) + issueDate.slice(5, 7);
  const body = `35${yymm}${cnpj.padStart(14, "0")}55${String(series).padStart(3, "0")}${String(number).padStart(9, "0")}1${String(number).padStart(8, "0")}`;
  let weight = 2;
  let sum = 0;
  for (let index = body.length - 1; index >= 0; index -= 1) {
    sum += Number(body[index]) * weight;
    weight = weight === 9 ? 2 : weight + 1;
  }
  const rest = sum % 11;
  return body + String(rest < 2 ? 0 : 11 - rest);
}

