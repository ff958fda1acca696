"use client";

import { useCallback, useState } from "react";
import { apiErrorMessage, mayHaveBeenBooked, type SubmissionKeyHandle } from "@/shared/api";
import type { CompanySettings } from "@/shared/records";
import { useToast } from "@/shared/store-context";
import { companyApi } from "@/shared/company";
import { useLatestLoad } from "@/ui";
import { serviceOrdersApi } from "../api";
import type { ServiceOrder } from "../records";
import { SERVICE_ORDER_TEXTS as T } from "../texts";

type OrderLoad = "loading" | "failed" | "loaded";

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
  const { state: orderLoad, set: setOrder } = useLatestLoad(orderId ?? "", () => serviceOrdersApi.getServiceOrder(orderId ?? ""), { delay: "now", skip: !orderId });
  const order = orderLoad.status === "ready" ? orderLoad.value : null;
  const load: OrderLoad = orderLoad.status === "ready" ? "loaded" : orderLoad.status === "loading" ? "loading" : "failed";
  // A failure is silent: the noun stays "Bem" and there is no trade name.
  const { state: companyLoad } = useLatestLoad("company", () => companyApi.getCompanySettings(), { delay: "now" });
  const company: CompanySettings | null = companyLoad.status === "ready" ? companyLoad.value : null;
  const [busy, setBusy] = useState(false);
  const [pageError, setPageError] = useState<string | null>(null);
  const [dialogError, setDialogError] = useState<string | null>(null);
  const [dialog, setDialog] = useState<string | null>(null);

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
    [toast, orderId, setOrder],
  );

  return { order, load, company, busy, pageError, dialogError, dialog, openDialog, run };
}

