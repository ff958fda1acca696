import Link from "next/link";
import { routes } from "@/shared/routes";
import { Button } from "@/ui";
import type { Quote } from "../../records";
import { publicQuoteHref } from "../../share";
import { headerActions } from "../rules";
import { QUOTE_DETAIL_TEXTS as T } from "../texts";

export interface QuoteHeaderActionsProps {
  quote: Quote;
  busy: boolean;
  onPrint: () => void;
  onWhatsapp: () => void;
  onCopyLink: () => void;
  onDuplicate: () => void;
}

export function QuoteHeaderActions({ quote, busy, onPrint, onWhatsapp, onCopyLink, onDuplicate }: QuoteHeaderActionsProps) {
  const offer = headerActions(quote.status);
  return (
    <>
      {offer.edit && (
        <Button variant="secondary" asChild>
          <Link href={routes.quotes.edit(quote.id)}>{T.edit}</Link>
        </Button>
      )}
      <Button variant="secondary" onClick={onPrint}>
        {T.print}
      </Button>
      {offer.share && (
        <>
          <Button variant="secondary" asChild>
            <a href={publicQuoteHref(quote)} target="_blank" rel="noopener noreferrer">
              {T.viewAsCustomer}
            </a>
          </Button>
          <Button variant="secondary" onClick={onWhatsapp}>
            {T.whatsapp}
          </Button>
          <Button variant="secondary" onClick={onCopyLink}>
            {T.copyLink}
          </Button>
        </>
      )}
      <Button variant="secondary" disabled={busy} onClick={onDuplicate}>
        {T.duplicate}
      </Button>
    </>
  );
}
