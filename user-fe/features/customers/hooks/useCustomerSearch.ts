"use client";

import { useCallback, useState } from "react";
import type { Customer } from "@/shared/records";
import { useLatestLoad } from "@/ui";
import { customersApi } from "../api";

export const CUSTOMER_SEARCH_DELAY_MS = 250;
const MIN_SEARCH_LENGTH = 2;

export type CustomerSearchFunction = (text: string) => Promise<Customer[]>;

export interface CustomerSearch {
  query: string;
  results: Customer[];
  loading: boolean;
  search: (text: string) => void;
  reset: () => void;
}

const NO_CUSTOMERS: Customer[] = [];

// The search runs 250 ms after the last key, for the trimmed text; only the answer for the latest
// text counts, a failure gives an empty list, and the list shown stays while the next is asked.
export function useCustomerSearch(searchFunction: CustomerSearchFunction = customersApi.searchCustomers): CustomerSearch {
  const [query, setQuery] = useState("");
  const trimmed = query.trim();
  const { state, loading } = useLatestLoad(trimmed, () => searchFunction(trimmed), {
    delay: CUSTOMER_SEARCH_DELAY_MS,
    keepShown: true,
    skip: trimmed.length < MIN_SEARCH_LENGTH,
  });
  const reset = useCallback(() => setQuery(""), []);
  return { query, results: state.status === "ready" ? state.value : NO_CUSTOMERS, loading, search: setQuery, reset };
}
