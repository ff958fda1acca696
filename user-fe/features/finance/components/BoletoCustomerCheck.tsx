"use client";

import { RefreshCw } from "lucide-react";
import Link from "next/link";
import { useCallback, useEffect, useRef, useState } from "react";
import { customersApi } from "@/features/customers/api";
import { routes } from "@/shared/routes";
import type { Customer } from "@/shared/records";
import { cn } from "@/shared/format";
import { joinMissing, missingForBoleto } from "../boleto-check";
import { BOLETO_CHECK_TEXTS as T } from "../entry-texts";

export interface BoletoCustomerCheckProps {
  customerId: string | null;
  storeReady: boolean | null;
  onReady: (ready: boolean) => void;
}

// Says what still keeps the boleto from leaving: the store's billing, the customer, or what the
// customer's record lacks. Only the answer for the customer still chosen counts.
export function BoletoCustomerCheck({ customerId, storeReady, onReady }: BoletoCustomerCheckProps) {
  const [customer, setCustomer] = useState<Customer | null>(null);
  const [checking, setChecking] = useState(false);
  const latest = useRef(0);

  const load = useCallback(() => {
    const ticket = ++latest.current;
    setCustomer(null);
    if (!customerId) return setChecking(false);
    setChecking(true);
    customersApi.getCustomer(customerId).then(
      (found) => {
        if (ticket !== latest.current) return;
        setCustomer(found.id === customerId ? found : null);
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

  const missing = customer ? missingForBoleto(customer) : [];
  const ready = storeReady === true && customer !== null && missing.length === 0;
  const reported = useRef<boolean | null>(null);
  useEffect(() => {
    if (reported.current === ready) return;
    reported.current = ready;
    onReady(ready);
  }, [ready, onReady]);

  const warning = "rounded-md bg-status-pending-bg text-status-pending p-3 text-sm";
  if (storeReady !== true) {
    return (
      <p className={warning}>
        {T.storeNotReady} <Link className="underline" href={routes.settingsTab("cobranca")}>{T.seeMissing}</Link>
      </p>
    );
  }
  if (!customerId) return <p className={warning}>{T.noCustomer}</p>;
  if (customer && missing.length > 0) {
    return (
      <div className={warning}>
        {T.missing(joinMissing(missing), customer.name)}
        <a className="underline" href={routes.customers.edit(customer.id)} target="_blank" rel="noreferrer">
          {T.complete}
        </a>{" "}
        <button type="button" className="inline-flex min-h-11 items-center gap-1 underline" onClick={load}>
          <RefreshCw className={cn("size-4", checking && "animate-spin")} aria-hidden />
          {T.checkAgain}
        </button>
      </div>
    );
  }
  if (ready) return <p className="rounded-md bg-status-authorized-bg text-status-authorized p-3 text-sm">{T.ready}</p>;
  return null;
}
