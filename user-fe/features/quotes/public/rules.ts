import { formatDateOnly } from "@/shared/format";
import { quoteValidUntil, type Quote } from "../records";
import { PUBLIC_QUOTE_TEXTS as T } from "./texts";

export type PillTone = "green" | "red" | "amber" | "primary";

export function publicStatusPill(quote: Pick<Quote, "status" | "validUntil">): { label: string; tone: PillTone } {
  const validUntil = formatDateOnly(quoteValidUntil(quote));
  switch (quote.status) {
    case "approved":
    case "converted":
      return { label: T.approved, tone: "green" };
    case "rejected":
      return { label: T.rejected, tone: "red" };
    case "expired":
      return { label: T.expiredOn(validUntil), tone: "amber" };
    default:
      return { label: T.validUntil(validUntil), tone: "primary" };
  }
}
