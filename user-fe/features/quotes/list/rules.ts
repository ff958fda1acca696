import { QUOTE_STATUS_LABELS, QUOTE_STATUSES, type QuoteStatus } from "../records";
import { QUOTE_LIST_TEXTS as T } from "./texts";

export const QUOTES_PER_PAGE = 20;
export const QUOTE_LIST_DEFAULTS = { statusLabel: T.chipAll as string };

// The chips in order; the address keeps the chip's label.
export const QUOTE_CHIPS: readonly { label: string; status: QuoteStatus | undefined }[] = [
  { label: T.chipAll, status: undefined },
  ...QUOTE_STATUSES.map((status) => ({ label: QUOTE_STATUS_LABELS[status], status })),
];

// An unknown label in the address lists everything, like "Tudo".
export const statusOfChip = (label: string): QuoteStatus | undefined => QUOTE_CHIPS.find((chip) => chip.label === label)?.status;
