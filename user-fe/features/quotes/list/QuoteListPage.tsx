"use client";

import Link from "next/link";
import { useCallback } from "react";
import { routes } from "@/shared/routes";
import { countedSubtitle, Button, Card, CardContent, DataTable, FilterChips, PageHeader, Pagination, usePagedQuery, useUrlFilters } from "@/ui";
import { quotesApi } from "../api";
import type { QuoteListFilters } from "../records";
import { quoteColumns } from "./quoteColumns";
import { QUOTE_CHIPS, QUOTE_LIST_DEFAULTS, QUOTES_PER_PAGE, statusOfChip } from "./rules";
import { QUOTE_LIST_TEXTS as T } from "./texts";

export function QuoteListPage() {
  const { filters, page, setFilter, setPage } = useUrlFilters(routes.quotes.list, QUOTE_LIST_DEFAULTS);
  const fetcher = useCallback((query: QuoteListFilters & { page: number; perPage: number }) => quotesApi.listQuotes(query), []);
  const list = usePagedQuery(fetcher, { status: statusOfChip(filters.statusLabel) }, { page, perPage: QUOTES_PER_PAGE });
  const chips = QUOTE_CHIPS.map(({ label }) => ({ label, active: label === filters.statusLabel }));

  return (
    <div className="space-y-4">
      <PageHeader
        title={T.title}
        subtitle={countedSubtitle(list, T.subtitle)}
        actions={
          <>
            <Button variant="secondary" asChild>
              <Link href={routes.products.list}>{T.products}</Link>
            </Button>
            <Button asChild>
              <Link href={routes.quotes.new}>{T.newQuote}</Link>
            </Button>
          </>
        }
      />
      <Card>
        <CardContent className="space-y-4">
          <FilterChips chips={chips} onSelect={(label) => setFilter({ statusLabel: label })} />
          <DataTable
            columns={quoteColumns}
            rows={list.rows}
            getRowKey={(quote) => quote.id}
            loading={list.loading}
            error={list.error}
            errorMessage={T.loadFailed}
            emptyMessage={T.empty}
          />
          <Pagination current={page} total={list.total} perPage={QUOTES_PER_PAGE} onPageChange={setPage} />
        </CardContent>
      </Card>
    </div>
  );
}
