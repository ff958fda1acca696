"use client";

import { useEffect, useRef } from "react";
import type { OrderInvoice } from "../api";

export const SENDING_POLL_MS = 8_000;

// While the emission is being transmitted, its situation is asked once 8 seconds later; the answer
// (still "sending" or not) starts the next wait. Leaving the page or another emission cancels it,
// and an answer that arrives after that is dropped.
export function useSendingPoll(invoice: OrderInvoice | null, sync: (id: string) => Promise<void>) {
  const latestSync = useRef(sync);
  useEffect(() => {
    latestSync.current = sync;
  });
  const id = invoice?.stage === "sending" ? invoice.id : null;
  useEffect(() => {
    if (id === null) return;
    const timer = setTimeout(() => void latestSync.current(id), SENDING_POLL_MS);
    return () => clearTimeout(timer);
  }, [id, invoice]);
}
