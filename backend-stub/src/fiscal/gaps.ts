// NFC-e numbers that were reserved but never became an authorised note: held by a sale whose note
// was rejected or that was cancelled before authorisation, or held by no sale at all, between the
// store's first and its next number. Numbers already inutilised at SEFAZ are no gap any more.

import type { StubSale } from "../sales/records.js";
import type { NfceInutilizationRecord } from "./records.js";

const MAX_LISTED_GAPS = 20;
export const INUTILIZED_STATUS = "102";

export interface NfceGap {
  from: number;
  to: number;
  sales: { id: string; number: number; status: string }[];
}

function leftWithoutNote(sale: StubSale): boolean {
  return sale.status === "rejeitada" || (sale.status === "cancelada" && sale.nfceProtocol === null);
}

export function nfceGaps(sales: readonly StubSale[], inutilizations: readonly NfceInutilizationRecord[], series: number) {
  const numbered = sales.filter((sale) => sale.nfceNumber !== null && sale.nfceSeries === series);
  const byNumber = new Map<number, StubSale[]>();
  for (const sale of numbered) byNumber.set(sale.nfceNumber!, [...(byNumber.get(sale.nfceNumber!) ?? []), sale]);
  const numbers = [...byNumber.keys()];
  const first = numbers.length === 0 ? 1 : Math.min(...numbers);
  const nextNumber = numbers.length === 0 ? 1 : Math.max(...numbers) + 1;
  const inutilized = (n: number) =>
    inutilizations.some((request) => request.series === series && request.statusCode === INUTILIZED_STATUS && request.numberFrom <= n && n <= request.numberTo);

  const gaps: NfceGap[] = [];
  let truncated = false;
  for (let n = first; n < nextNumber; n++) {
    const holders = byNumber.get(n) ?? [];
    if (inutilized(n) || !holders.every(leftWithoutNote)) continue;
    const last = gaps.at(-1);
    if (last && last.to === n - 1) last.to = n;
    else if (gaps.length === MAX_LISTED_GAPS) {
      truncated = true;
      break;
    } else gaps.push({ from: n, to: n, sales: [] });
    gaps.at(-1)!.sales.push(...holders.map((sale) => ({ id: sale.id, number: n, status: sale.status })));
  }
  return { nextNumber, gaps, truncated };
}

/** The gap that holds the whole range, if any: a request may not reach past a skipped run. */
export function gapHolding(gaps: readonly NfceGap[], from: number, to: number): NfceGap | undefined {
  return gaps.find((gap) => gap.from <= from && to <= gap.to);
}
