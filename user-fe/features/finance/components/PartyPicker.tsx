"use client";

import { X } from "lucide-react";
import { useId, useState } from "react";
import { useCustomerSearch } from "@/features/customers";
import { formatDocumentDigits, formatPhone } from "@/shared/format";
import { Input, Label, useLatestLoad } from "@/ui";
import { purchasesApi } from "@/features/purchases";
import { PARTY_TEXTS as T } from "../entry-texts";
import type { PartyValue } from "../entry-rules";

type PartyKind = "customer" | "supplier";

export interface PartyPickerProps {
  kind: PartyKind;
  value: PartyValue | null;
  onChange: (value: PartyValue | null) => void;
}

interface Found {
  id: string;
  name: string;
  detail: string;
}

const SUPPLIER_SEARCH_DELAY_MS = 250;
const MIN_SEARCH_LENGTH = 2;
const SUPPLIER_PAGE = 8;
const NO_RESULTS: Found[] = [];

// Suppliers are searched here like customers are by their hook: the latest search wins, a
// failure shows nothing, and only active suppliers are offered.
function useSupplierSearch(enabled: boolean) {
  const [text, setText] = useState("");
  const trimmed = text.trim();
  const { state, loading } = useLatestLoad(
    trimmed,
    async (): Promise<Found[]> => {
      const answer = await purchasesApi.listSuppliers({ search: trimmed, perPage: SUPPLIER_PAGE }).catch(() => ({ data: [] }));
      return answer.data
        .filter((supplier) => supplier.active)
        .map((supplier) => ({ id: supplier.id, name: supplier.name, detail: supplier.document ? formatDocumentDigits(supplier.document) : "" }));
    },
    { delay: SUPPLIER_SEARCH_DELAY_MS, keepShown: true, skip: !enabled || trimmed.length < MIN_SEARCH_LENGTH },
  );
  const reset = () => setText("");
  return { results: state.status === "ready" ? state.value : NO_RESULTS, loading, search: setText, reset };
}

// Links an entry to a customer or a supplier, or leaves it without one.
export function PartyPicker({ kind, value, onChange }: PartyPickerProps) {
  const [text, setText] = useState("");
  const customers = useCustomerSearch();
  const suppliers = useSupplierSearch(kind === "supplier");
  const listId = useId();
  const label = kind === "customer" ? T.customer : T.supplier;
  const inputId = "party-" + kind;

  const results: Found[] =
    kind === "customer"
      ? customers.results.map((customer) => ({
          id: customer.id,
          name: customer.name,
          detail: [customer.document ? formatDocumentDigits(customer.document) : "", customer.phone ? formatPhone(customer.phone) : ""].filter(Boolean).join(" · "),
        }))
      : suppliers.results;
  const searching = kind === "customer" ? customers.loading : suppliers.loading;

  const clearSearch = () => {
    setText("");
    customers.reset();
    suppliers.reset();
  };
  const type = (next: string) => {
    setText(next);
    if (kind === "customer") customers.search(next);
    else suppliers.search(next);
  };

  if (value) {
    return (
      <div>
        <span className="text-sm font-medium">{label}</span>
        <div className="mt-1 flex flex-wrap items-center gap-2">
          <span className="rounded-full bg-surface-2 px-3 py-1 text-sm">{value.name}</span>
          <button
            type="button"
            className="inline-flex min-h-11 items-center gap-1 text-sm text-muted-foreground underline-offset-2 hover:underline"
            aria-label={T.removeLabel(kind)}
            onClick={() => {
              clearSearch();
              onChange(null);
            }}
          >
            <X className="size-4" aria-hidden />
            {T.removeSuffix}
          </button>
        </div>
      </div>
    );
  }

  const nothing = text.trim().length >= MIN_SEARCH_LENGTH && results.length === 0 && !searching;
  return (
    <div>
      <Label htmlFor={inputId}>{label}</Label>
      <Input
        id={inputId}
        autoComplete="off"
        value={text}
        placeholder={kind === "customer" ? T.customerPlaceholder : T.supplierPlaceholder}
        aria-controls={results.length > 0 ? listId : undefined}
        onChange={(event) => type(event.target.value)}
      />
      {results.length > 0 && (
        <ul id={listId} aria-label={T.results(kind)} className="mt-1 max-h-64 overflow-auto rounded-md border bg-background">
          {results.map((found) => (
            <li key={found.id}>
              <button
                type="button"
                className="flex min-h-11 w-full flex-col items-start px-3 py-2 text-left hover:bg-surface-2"
                onClick={() => {
                  clearSearch();
                  onChange({ id: found.id, name: found.name });
                }}
              >
                <span>{found.name}</span>
                {found.detail && <span className="text-xs text-muted-foreground">{found.detail}</span>}
              </button>
            </li>
          ))}
        </ul>
      )}
      {nothing && <p className="mt-1 text-sm text-muted-foreground">{T.nothingFound(kind)}</p>}
    </div>
  );
}
