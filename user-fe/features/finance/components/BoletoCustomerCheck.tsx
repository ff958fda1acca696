"use client";

import { RefreshCw } from "lucide-react";
import Link from "next/link";
import { routes } from "@/shared/routes";
import type { Customer } from "@/shared/records";
import { cn } from "@/shared/format";
import { boletoCustomerReady, joinMissing, missingForBoleto } from "../boleto-check";
import { BOLETO_CHECK_TEXTS as T } from "../entry-texts";

export interface BoletoCustomerCheckProps {
  customerId: string | null;
  storeReady: boolean | null;
  /** The chosen customer's record as read, null while it is being read or when it could not be. */
  customer: Customer | null;
  checking: boolean;
  onCheckAgain: () => void;
}

// Says what still keeps the boleto from leaving: the store's billing, the customer, or what the
// customer's record lacks. It only shows what the dialog read; the dialog's save decides on the same.
export function BoletoCustomerCheck({ customerId, storeReady, customer, checking, onCheckAgain }: BoletoCustomerCheckProps) {
  const missing = customer ? missingForBoleto(customer) : [];
  const ready = boletoCustomerReady(storeReady, customer);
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
        <button type="button" className="inline-flex min-h-11 items-center gap-1 underline" onClick={onCheckAgain}>
          <RefreshCw className={cn("size-4", checking && "animate-spin")} aria-hidden />
          {T.checkAgain}
        </button>
      </div>
    );
  }
  if (ready) return <p className="rounded-md bg-status-authorized-bg text-status-authorized p-3 text-sm">{T.ready}</p>;
  return null;
}
