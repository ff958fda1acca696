"use client";

import type { Customer } from "@/shared/records";
import { customersApi } from "@/features/customers";
import { useLatestLoad } from "@/ui";

export interface BoletoCustomer {
  /** The record of the customer still chosen, once read; never that of one chosen before. */
  customer: Customer | null;
  checking: boolean;
  checkAgain: () => void;
}

// Reads the record of the customer a boleto would be issued to, and again on request (after the
// record was completed in another tab). The dialog decides from it in the same render that shows
// it, so what the screen says about the customer and what a save accepts never disagree.
export function useBoletoCustomer(customerId: string | null): BoletoCustomer {
  const { state, loading, reload } = useLatestLoad(customerId ?? "", () => customersApi.getCustomer(customerId ?? ""), { delay: "now", skip: !customerId });
  // Until the load for a newly chosen customer has started, the state still holds the last one.
  const customer = state.status === "ready" && state.value.id === customerId ? state.value : null;
  return { customer, checking: loading, checkAgain: reload };
}
