"use client";

import { useCallback, useEffect, useState } from "react";
import { apiErrorMessage, mayHaveBeenBooked, type SubmissionKeyHandle } from "@/shared/api";
import type { CompanySettings } from "@/shared/records";
import { useToast } from "@/shared/store-context";
import { companyApi } from "@/shared/company";
import { serviceOrdersApi } from "../api";
import type { ServiceOrder } from "../records";
import { SERVICE_ORDER_TEXTS as T } from "../texts";

export type OrderLoad = "loading" | "failed" | "loaded";

export interface RunOptions {
  notice: string;
  // The action came from a dialog: its failure shows there, and its success closes it.
  fromDialog?: boolean;
  // The key of a write that moves stock or money: let go once the write is booked or refused,
  // kept while its outcome is unknown.
  submission?: SubmissionKeyHandle;
}

// The order shown, the company settings, and the one way every change runs: busy while it runs,
// the answered order replaces the shown one, the refusal's message goes where the action came from.
export function useServiceOrderPage(orderId: string | null) {
  const toast = useToast();
  const [order, setOrder] = useState<ServiceOrder | null>(null);
  const [load, setLoad] = useState<OrderLoad>(orderId ? "loading" : "failed");
  const [company, setCompany] = useState<CompanySettings | null>(null);
  const [busy, setBusy] = useState(false);
  const [pageError, setPageError] = useState<string | null>(null);
  const [dialogError, setDialogError] = useState<string | null>(null);
  const [dialog, setDialog] = useState<string | null>(null);

  useEffect(() => {
    if (!orderId) {
      setLoad("failed");
      return;
    }
    let alive = true;
    setLoad("loading");
    serviceOrdersApi.getServiceOrder(orderId).then(
      (answer) => {
        if (!alive) return;
        setOrder(answer);
        setLoad("loaded");
      },
      () => alive && setLoad("failed"),
    );
    return () => {
      alive = false;
    };
  }, [orderId]);

  useEffect(() => {
    let alive = true;
    // A failure is silent: the noun stays "Bem" and there is no trade name.
    companyApi.getCompanySettings().then(
      (settings) => alive && setCompany(settings),
      () => undefined,
    );
    return () => {
      alive = false;
    };
  }, []);

  const openDialog = useCallback((name: string | null) => {
    setDialogError(null);
    setDialog(name);
  }, []);

  const run = useCallback(
    async (call: () => Promise<ServiceOrder>, { notice, fromDialog = false, submission }: RunOptions) => {
      setBusy(true);
      setPageError(null);
      setDialogError(null);
      try {
        setOrder(await call());
        submission?.forget();
        toast(notice);
        if (fromDialog) setDialog(null);
      } catch (error) {
        submission?.settle(error);
        const message = apiErrorMessage(error, T.actionFailed);
        if (fromDialog) setDialogError(message);
        else setPageError(message);
        // The write may have been booked without its answer reaching us: show the order as the
        // server has it now, so the next action starts from what really happened.
        if (orderId && mayHaveBeenBooked(error)) {
          await serviceOrdersApi.getServiceOrder(orderId).then(setOrder, () => undefined);
        }
      } finally {
        setBusy(false);
      }
    },
    [toast, orderId],
  );

  return { order, load, company, busy, pageError, dialogError, dialog, openDialog, run };
}

