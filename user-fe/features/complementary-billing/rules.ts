// Pure decisions of complementary billing: the tab in the address, the typed percentage, what may
// be saved, the parts' status words, the list's period and the numbers of boletos from the BB site.

import { typedPercentValue } from "@/shared/format";
import type { TwoPartIssue, TwoPartPartStatus } from "./records";
import { PART_STATUS_TEXTS } from "./texts";

export type ComplementaryTab = "calcular" | "calculos" | "conciliacao";
const TABS: readonly ComplementaryTab[] = ["calcular", "calculos", "conciliacao"];

export const tabFromQuery = (value: string | null): ComplementaryTab => (TABS.includes(value as ComplementaryTab) ? (value as ComplementaryTab) : "calcular");

// The typed text read like every percentage of the system; a percentage that goes on the NF is
// also above 0, or it is no percentage at all.
export const percentGoesOnInvoice = (percent: number) => percent > 0;

export function readPercent(text: string): number | null {
  const value = typedPercentValue(text);
  return value !== null && value !== undefined && percentGoesOnInvoice(value) ? value : null;
}

export const percentText = (value: number) => String(value).replace(".", ",");

// Only a price divergence may be saved and charged while it stands: the others are fixed in Bling.
export const blocksSaving = (issues: readonly Pick<TwoPartIssue, "code" | "severity">[]) =>
  issues.some((issue) => issue.severity === "blocking" && issue.code !== "price_mismatch");

export type PartTone = "neutral" | "pending" | "success";

export function partStatus(status: TwoPartPartStatus | string, method: string | null): { label: string; tone: PartTone } {
  if (status === "a_cobrar") return { label: PART_STATUS_TEXTS.a_cobrar, tone: "neutral" };
  if (status === "paga") return { label: PART_STATUS_TEXTS.paga, tone: "success" };
  const label = method === "pix" ? PART_STATUS_TEXTS.cobradaPix : method === "boleto" ? PART_STATUS_TEXTS.cobradaBoleto : PART_STATUS_TEXTS.cobrada;
  return { label, tone: "pending" };
}

// "2026-03-01" as the local midnight of that day, as an ISO moment; `dayAfter` moves one day on,
// so the period's last day counts whole.
export function localMidnight(day: string, dayAfter = false): string | undefined {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(day);
  if (!match) return undefined;
  const date = new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]) + (dayAfter ? 1 : 0));
  return Number.isNaN(date.getTime()) ? undefined : date.toISOString();
}

export const keepSiteNumberCharacters = (text: string) => text.replace(/[^\d\s,;]/g, "");

// "02753, 2753 2754" → ["2753", "2754"]: the distinct pieces between spaces, commas and
// semicolons, each its digits without leading zeros (a lone 0 stays).
export function parseSiteBoletoNumbers(text: string): string[] {
  const pieces = text
    .split(/[\s,;]+/)
    .map((piece) => piece.replace(/\D/g, ""))
    .filter((piece) => piece !== "")
    .map((piece) => piece.replace(/^0+(?=\d)/, ""));
  return [...new Set(pieces)];
}
