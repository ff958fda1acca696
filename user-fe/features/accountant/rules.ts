// The accountant's form, the package's contents as lines and the send dialog's date bounds.

import { z } from "zod";
import { formatCurrency, formatDateTime, wholeNumberTransform } from "@/shared/format";
import { addDays } from "@/shared/installments";
import type { AccountantSettings, AccountantSettingsInput, PackageCounts, PendingDocument } from "./records";
import { ACCOUNTANT_TEXTS as T, CONTENT_TEXTS as C } from "./texts";

const MAX_LINK_DAYS = 90;
const DEFAULT_LINK_DAYS = 30;
export const PENDING_SHOWN = 10;

// Typed numbers are read by the shared reader of typed numbers, an empty field as below the least.
const wholeNumber = (notWhole: string, min: [number, string], max: [number, string]) =>
  z.union([z.string(), z.number()]).transform(wholeNumberTransform({ min: min[0], max: max[0] }, { notWhole, belowMin: min[1], aboveMax: max[1] }));

export const accountantSchema = z.object({
  name: z.string().trim().min(2, T.nameRequired),
  email: z.string().trim().pipe(z.email(T.emailInvalid)),
  office: z.string().trim().max(120, T.officeTooLong).optional(),
  linkValidityDays: wholeNumber(T.wholeDays, [1, T.atLeastOneDay], [MAX_LINK_DAYS, T.atMost90Days]),
  autoSendEnabled: z.boolean(),
  autoSendDay: wholeNumber(T.wholeDay, [1, T.dayRange], [28, T.dayRange]),
});

export type AccountantFormValues = z.output<typeof accountantSchema>;

export function accountantDefaults(saved: AccountantSettings | null): z.input<typeof accountantSchema> {
  return {
    name: saved?.name ?? "",
    email: saved?.email ?? "",
    office: saved?.office ?? "",
    linkValidityDays: saved?.linkValidityDays ?? DEFAULT_LINK_DAYS,
    autoSendEnabled: saved?.autoSendEnabled ?? false,
    autoSendDay: saved?.autoSendDay ?? 5,
  };
}

/** The values as the back-end takes them: a blank office is null. */
export function accountantBody(values: AccountantFormValues): AccountantSettingsInput {
  const office = values.office?.trim() ?? "";
  return { ...values, office: office === "" ? null : office };
}

/** The package's contents; `onlyPresent` leaves out the zero counts (the public page). */
export function contentLines(counts: PackageCounts, onlyPresent = false): string[] {
  const numbered: [number, (count: number) => string][] = [
    [counts.nfceAuthorized, C.nfceAuthorized],
    [counts.nfceCancelled, C.nfceCancelled],
    [counts.nfseAuthorized, C.nfseAuthorized],
    [counts.nfseCancelled, C.nfseCancelled],
    [counts.events, C.events],
  ];
  return [
    ...numbered.filter(([count]) => !onlyPresent || count > 0).map(([count, text]) => text(count)),
    ...(counts.closingIncluded ? [C.closing] : []),
    C.summary,
  ];
}

export function pendingLine(pending: PendingDocument): string {
  const series = pending.series === null ? "" : ` (série ${pending.series})`;
  return `${pending.kind} ${pending.number}${series}, ${formatDateTime(pending.issuedAt)}, ${formatCurrency(pending.amount)}`;
}

export const heldBack = (accountant: AccountantSettings | null) =>
  accountant !== null && (accountant.autoSendStatus === "blocked" || accountant.autoSendStatus === "failed") && !!accountant.autoSendMessage;

/** The link's last day: from today to today + 90 days, prefilled with the accountant's days. */
export function linkDateBounds(today: string, linkValidityDays: number | undefined) {
  return { min: today, max: addDays(today, MAX_LINK_DAYS), initial: addDays(today, linkValidityDays ?? DEFAULT_LINK_DAYS) };
}

export const isLinkDateAllowed = (date: string, today: string) => date !== "" && date >= today && date <= addDays(today, MAX_LINK_DAYS);

export const packageFileName = (month: string) => `pacote-contador-${month}.zip`;
