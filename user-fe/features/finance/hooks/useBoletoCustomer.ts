"use client";

import { useCallback, useEffect, useRef, useState } from "react";
import type { Customer } from "@/shared/records";
import { customersApi } from "@/features/customers";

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
  const [found, setFound] = useState<Customer | null>(null);
  const [checking, setChecking] = useState(false);
  const latest = useRef(0);

  const load = useCallback(() => {
    const ticket = ++latest.current;
    setFound(null);
    if (!customerId) return setChecking(false);
    setChecking(true);
    customersApi.getCustomer(customerId).then(
      (answer) => {
        if (ticket !== latest.current) return;
        setFound(answer);
        setChecking(false);
      },
      () => {
        if (ticket === latest.current) setChecking(false);
      },
    );
  }, [customerId]);

  useEffect(() => {
    load();
    return () => {
      latest.current += 1;
    };
  }, [load]);

  // Until the effect above has run for a newly chosen customer, `found` still holds the last one.
  const customer = found !== null && found.id === customerId ? found : null;
  return { customer, checking, checkAgain: load };
}
