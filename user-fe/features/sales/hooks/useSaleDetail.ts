"use client";

import { useCallback } from "react";
import { customersApi } from "@/features/customers";
import { useLatestLoad } from "@/ui";
import { salesApi } from "../api";
import type { SaleDetail } from "@/shared/records/sale";

type SaleLoad = { kind: "loading" } | { kind: "failed" } | { kind: "loaded" };

const LOADING: SaleLoad = { kind: "loading" };
const FAILED: SaleLoad = { kind: "failed" };
const LOADED: SaleLoad = { kind: "loaded" };

// The sale, then its customer; a customer that cannot be read leaves the page without one. The
// page's actions change the sale shown with the answers they get.
export function useSaleDetail(saleId: string | null) {
  const sale = useLatestLoad<SaleDetail | null>(saleId ?? "", () => salesApi.getSale(saleId ?? ""), { delay: "now", skip: !saleId });
  const shown = sale.state.status === "ready" ? sale.state.value : null;
  const customerId = shown?.customerId ?? null;
  const customer = useLatestLoad(customerId ?? "", () => customersApi.getCustomer(customerId ?? ""), { delay: "now", skip: !customerId });

  // After a write whose outcome the page does not know (a lost answer, "já foi cancelada"), the
  // sale as the server has it; a failure leaves the page as it was.
  const { set: setSale } = sale;
  const reread = useCallback(async () => {
    if (!saleId) return;
    await salesApi.getSale(saleId).then(setSale, () => undefined);
  }, [saleId, setSale]);

  const load = sale.state.status === "ready" ? LOADED : sale.state.status === "loading" ? LOADING : FAILED;
  return { sale: shown, setSale, load, customer: customer.state.status === "ready" ? customer.state.value : null, reread };
}
