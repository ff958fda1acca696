import { fromCents, shownLineTotal, sumLineTotalsCents, type CustomerAddress } from "@/shared/format";
import { ItemKind, itemKindOf } from "@/shared/records";
import type { QuoteDocumentExtraField, QuoteDocumentLine } from "./types";

export const isFilled = (value: string | null | undefined): value is string =>
  typeof value === "string" && value.trim() !== "";

const joinFilled = (parts: (string | null | undefined)[], separator: string) => parts.filter(isFilled).join(separator);

// A line's total is rounded to the centavo and a group's subtotal is the sum of those centavos, so
// the subtotals always add up to the total printed under them.
export const lineTotal = (line: Pick<QuoteDocumentLine, "quantity" | "unitPrice">) => shownLineTotal(line.quantity, line.unitPrice);

export interface LineGroups<L extends QuoteDocumentLine> {
  services: L[];
  parts: L[];
  servicesSubtotal: number;
  partsSubtotal: number;
}

// The quote page, the public page and the printout all show the lines in this order and grouping.
export function groupLines<L extends QuoteDocumentLine>(items: readonly L[]): LineGroups<L> {
  const sorted = [...items].sort((a, b) => a.position - b.position);
  const services = sorted.filter((line) => itemKindOf(line) === ItemKind.SERVICE);
  const parts = sorted.filter((line) => itemKindOf(line) === ItemKind.PART);
  const sum = (lines: L[]) => fromCents(sumLineTotalsCents(lines) ?? 0);
  return { services, parts, servicesSubtotal: sum(services), partsSubtotal: sum(parts) };
}

export const shownExtraFields = (fields: readonly QuoteDocumentExtraField[] | null | undefined) =>
  (fields ?? []).filter((field) => isFilled(field.value));

// "Rua A, 10 · apto 2 · Centro · Campinas/SP · 13000-000"; the public page's footer leaves out
// the complement.
export function documentAddressLine(
  address: CustomerAddress | null | undefined,
  { withComplement = true }: { withComplement?: boolean } = {},
): string | null {
  if (!address) return null;
  const place = joinFilled([address.city, address.state], "/");
  const line = joinFilled(
    [
      joinFilled([address.street, address.number], ", "),
      withComplement ? address.complement : null,
      address.neighborhood,
      place,
      address.zipCode,
    ],
    " · ",
  );
  return line === "" ? null : line;
}
