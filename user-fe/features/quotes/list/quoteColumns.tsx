import { ExternalLink } from "lucide-react";
import Link from "next/link";
import { formatCurrency, formatDate, formatDateOnly } from "@/shared/format";
import { routes } from "@/shared/routes";
import { Button, StatusBadge, type DataTableColumn } from "@/ui";
import { quoteValidUntil, type Quote } from "../records";
import { publicQuoteHref } from "../share";
import { QUOTE_LIST_TEXTS as T } from "./texts";

export const quoteColumns: readonly DataTableColumn<Quote>[] = [
  { key: "number", label: T.number, render: (quote) => quote.number },
  { key: "createdAt", label: T.createdAt, render: (quote) => formatDate(quote.createdAt) },
  { key: "customer", label: T.customer, render: (quote) => quote.customer?.name ?? T.noCustomer },
  { key: "validUntil", label: T.validUntil, render: (quote) => formatDateOnly(quoteValidUntil(quote)) },
  { key: "total", label: T.total, align: "right", render: (quote) => formatCurrency(quote.total) },
  { key: "status", label: T.status, render: (quote) => <StatusBadge status={quote.status} /> },
  {
    key: "actions",
    label: "",
    align: "right",
    render: (quote) => (
      <div className="flex items-center justify-end gap-2">
        {quote.status !== "draft" && (
          <a
            href={publicQuoteHref(quote)}
            target="_blank"
            rel="noopener noreferrer"
            title={T.publicPageTitle}
            aria-label={T.publicPageName(quote.number)}
            className="inline-flex size-8 items-center justify-center rounded-sm text-muted-fg hover:bg-surface-2"
          >
            <ExternalLink aria-hidden="true" className="size-4" />
          </a>
        )}
        <Button variant="outline" size="sm" asChild>
          <Link href={routes.quotes.detail(quote.id)}>{T.detail}</Link>
        </Button>
      </div>
    ),
  },
];
