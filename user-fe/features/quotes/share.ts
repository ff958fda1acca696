import { formatCurrency, formatDateOnly } from "@/shared/format";
import { publicUrl, type PublicUrl } from "@/shared/config";
import { routes } from "@/shared/routes";
import { quoteValidUntil, type Quote } from "./records";

export const publicQuoteUrl = (quote: Pick<Quote, "publicToken">): PublicUrl => publicUrl(routes.quotes.public(quote.publicToken));

export function quoteWhatsappText(
  quote: Pick<Quote, "number" | "total" | "validUntil">,
  tradeName: string | null | undefined,
  link: string,
): string {
  const title = `*Orçamento Nº ${quote.number}*` + (tradeName && tradeName.trim() !== "" ? ` - ${tradeName}` : "");
  return [title, `Total: ${formatCurrency(quote.total)}`, `Válido até ${formatDateOnly(quoteValidUntil(quote))}`, "", link].join("\n");
}

export const storeChatText = (number: number) => `Olá! Estou falando sobre o orçamento Nº ${number}.`;

// Inside the shell without a configured public site, the page's own route still opens the view.
export const publicQuoteHref = (quote: Pick<Quote, "publicToken">): string =>
  publicQuoteUrl(quote).url ?? routes.quotes.public(quote.publicToken);
