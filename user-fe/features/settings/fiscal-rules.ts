// Pure decisions of the fiscal cards: readiness state lines, skipped-number ranges and the
// inutilisation request's checks.

import type { NoteReadiness } from "./api";
import { GAPS_TEXTS, INUTILIZE_TEXTS, READINESS_TEXTS } from "./fiscal-texts";

/** One number when both ends are equal, else "first a last". */
export function formatRange(range: { from: number; to: number }): string {
  return range.from === range.to ? String(range.from) : `${range.from} a ${range.to}`;
}

export function gapLabel(gap: { from: number; to: number }): string {
  return `${gap.from === gap.to ? GAPS_TEXTS.one : GAPS_TEXTS.many} ${formatRange(gap)}`;
}

export function saleStatusLabel(status: string): string {
  return GAPS_TEXTS.saleStatus[status] ?? status;
}

/** The line beside a note's title: ready (with or without warnings), or how many items wait. */
export function readinessStateLabel(note: Pick<NoteReadiness, "ready" | "items">): string {
  const open = note.items.filter((item) => item.status !== "valid").length;
  if (note.ready) return open > 0 ? READINESS_TEXTS.readyWithWarnings : READINESS_TEXTS.ready;
  return READINESS_TEXTS.pending(open);
}

export interface InutilizeInput {
  from: string;
  to: string;
  reason: string;
}

/**
 * The first thing wrong with the request, or null. The range stays inside the gap the dialog was
 * opened for: numbers outside it are notes or still reserved, and inutilising them is for ever.
 */
export function inutilizeProblem(input: InutilizeInput, gap: { from: number; to: number }): string | null {
  const from = /^\d+$/.test(input.from) ? Number(input.from) : NaN;
  const to = /^\d+$/.test(input.to) ? Number(input.to) : NaN;
  if (!Number.isInteger(from) || !Number.isInteger(to) || from < 1 || from > to) return INUTILIZE_TEXTS.rangeError;
  if (from < gap.from || to > gap.to) return INUTILIZE_TEXTS.outsideGap(formatRange(gap));
  if (input.reason.trim().length < 15) return INUTILIZE_TEXTS.reasonError;
  return null;
}
