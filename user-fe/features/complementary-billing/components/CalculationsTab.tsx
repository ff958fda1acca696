"use client";

import { useCallback, useId, type ReactNode } from "react";
import { useSubmissionKey } from "@/shared/api";
import { cn, formatDateOnly, formatCurrency } from "@/shared/format";
import { Button, DataTable, Input, LoadErrorAlert, MoneyInput, Pagination, useLocalFilters, usePagedQuery, type DataTableColumn } from "@/ui";
import { twoPartBillingApi } from "../api";
import { sourceInfo, type TwoPartCalculation, type TwoPartListFilters } from "../records";
import { localMidnight } from "../rules";
import { CALCULATIONS_TEXTS as T } from "../texts";
import { CalculationCard } from "./CalculationCard";
import { PartBadge } from "./PartBadge";

export interface CalculationsTabProps {
  selectedId: string | null;
  onSelect: (calculationId: string) => void;
}

const PER_PAGE = 20;
const DEBOUNCE_MS = 300;
const NO_FILTERS = { search: "", seller: "", minTotal: 0, maxTotal: 0, from: "", to: "" };

const fetchCalculations = (query: TwoPartListFilters & { page: number; perPage: number }) => twoPartBillingApi.listTwoPartCalculations(query);

// The kept calculations, filtered and paged, with the chosen one opened below the list.
export function CalculationsTab({ selectedId, onSelect }: CalculationsTabProps) {
  const ids = useId();
  const { filters, page, setFilter, setPage, resetFilters } = useLocalFilters(NO_FILTERS);
  const chargeKey = useSubmissionKey();
  const filtered = JSON.stringify(filters) !== JSON.stringify(NO_FILTERS);
  const query: TwoPartListFilters = {
    search: filters.search.trim() || undefined,
    seller: filters.seller.trim() || undefined,
    minTotal: filters.minTotal > 0 ? filters.minTotal : undefined,
    maxTotal: filters.maxTotal > 0 ? filters.maxTotal : undefined,
    from: localMidnight(filters.from),
    to: localMidnight(filters.to, true),
  };
  const list = usePagedQuery(fetchCalculations, query, { page, perPage: PER_PAGE, debounceMs: DEBOUNCE_MS });
  const { refetch } = list;
  const charged = useCallback(() => refetch(), [refetch]);

  const columns: DataTableColumn<TwoPartCalculation>[] = [
    {
      key: "sale",
      label: T.columnSale,
      render: (row) => (
        <div className="flex flex-col">
          <button type="button" className="w-fit cursor-pointer text-left font-medium text-primary hover:underline" onClick={() => onSelect(row.id)}>
            {T.saleLabel(sourceInfo(row.source).short, row.sourceNumber)}
          </button>
          <span className="text-xs text-muted">{[row.customer.name, row.sellerName].filter(Boolean).join(" · ")}</span>
        </div>
      ),
    },
    { key: "nf", label: T.columnNf, render: (row) => <Part amount={row.nfPart} badge={<PartBadge status={row.nfStatus} method={row.nfMethod} />} /> },
    { key: "balance", label: T.columnBalance, render: (row) => <Part amount={row.balance} badge={<PartBadge status={row.balanceStatus} method={row.balanceMethod} />} /> },
    { key: "created", label: T.columnCreated, render: (row) => formatDateOnly(row.createdAt) },
  ];

  const field = (suffix: string, label: string, control: ReactNode) => (
    <div className="flex flex-col gap-1">
      <label htmlFor={`${ids}-${suffix}`} className="text-sm font-medium">{label}</label>
      {control}
    </div>
  );

  return (
    <div className="flex flex-col gap-4">
      <div className="grid gap-3 sm:grid-cols-3 lg:grid-cols-6">
        {field("search", T.search, <Input id={`${ids}-search`} autoComplete="off" value={filters.search} onChange={(event) => setFilter({ search: event.target.value })} />)}
        {field("seller", T.seller, <Input id={`${ids}-seller`} autoComplete="off" value={filters.seller} onChange={(event) => setFilter({ seller: event.target.value })} />)}
        {field("min", T.minTotal, <MoneyInput id={`${ids}-min`} value={filters.minTotal} onValueChange={(minTotal = 0) => Number.isNaN(minTotal) || setFilter({ minTotal })} />)}
        {field("max", T.maxTotal, <MoneyInput id={`${ids}-max`} value={filters.maxTotal} onValueChange={(maxTotal = 0) => Number.isNaN(maxTotal) || setFilter({ maxTotal })} />)}
        {field("from", T.from, <Input id={`${ids}-from`} type="date" value={filters.from} onChange={(event) => setFilter({ from: event.target.value })} />)}
        {field("to", T.to, <Input id={`${ids}-to`} type="date" value={filters.to} onChange={(event) => setFilter({ to: event.target.value })} />)}
      </div>
      {filtered && (
        <Button type="button" variant="ghost" size="sm" className="self-start" onClick={resetFilters}>
          {T.clear}
        </Button>
      )}
      {list.error ? (
        <LoadErrorAlert label={T.loadLabel} onRetry={refetch} />
      ) : (
        <DataTable
          columns={columns}
          rows={list.rows}
          getRowKey={(row) => row.id}
          loading={list.loading}
          emptyMessage={filtered ? T.emptyFiltered : T.empty}
          rowClassName={(row) => cn(row.id === selectedId && "bg-primary-soft")}
        />
      )}
      <Pagination current={page} total={list.total} perPage={PER_PAGE} onPageChange={setPage} />
      {selectedId && <CalculationCard key={selectedId} calculationId={selectedId} chargeKey={chargeKey} onCharged={charged} />}
    </div>
  );
}

function Part({ amount, badge }: { amount: number; badge: ReactNode }) {
  return (
    <div className="flex flex-col gap-1">
      <span>{formatCurrency(amount)}</span>
      {badge}
    </div>
  );
}
