"use client";

import { useCallback, useState } from "react";
import { ApiError, mayHaveBeenBooked } from "@/shared/api";
import type { Sale, SaleDetail } from "@/shared/records/sale";
import { salesApi } from "../api";
import { withDetailLines, type ActionMessage } from "../detail-rules";
import { SALE_PAGE_TEXTS as T } from "../page-texts";

// The page offers the cancellation on the sale's state to users with the cancel_sale permission;
// the server still decides, and its refusal is shown in its own words, never as "try again".
export function useSaleCancellation(
  sale: SaleDetail | null,
  setSale: (update: (previous: SaleDetail | null) => SaleDetail | null) => void,
  reread: () => Promise<void>,
) {
  const [open, setOpen] = useState(false);
  const [loading, setLoading] = useState(false);
  const [message, setMessage] = useState<ActionMessage | null>(null);
  const saleId = sale?.id ?? null;

  const confirm = useCallback(async () => {
    if (saleId === null) return;
    setLoading(true);
    try {
      const answer: Sale = await salesApi.cancelSale(saleId);
      setSale((previous) => withDetailLines(previous, answer));
      setMessage({ text: T.saleCancelled, ok: true });
    } catch (error) {
      const already = error instanceof ApiError && error.status === 409;
      const refused = error instanceof ApiError && error.status === 403 && error.message.trim() !== "";
      setMessage({ text: already ? T.saleAlreadyCancelled : refused ? error.message : T.cancelSaleFailed, ok: false });
      // Cancelled already (maybe by the try whose answer was lost): show the sale as it is now,
      // so the page stops offering what a live sale offers.
      if (mayHaveBeenBooked(error)) await reread();
    } finally {
      setLoading(false);
      setOpen(false);
    }
  }, [saleId, setSale, reread]);

  return { open, loading, message, openDialog: () => setOpen(true), close: () => setOpen(false), confirm };
}
