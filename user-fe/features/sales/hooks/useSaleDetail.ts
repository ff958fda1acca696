"use client";

import { useCallback, useEffect, useState } from "react";
import { customersApi, type Customer } from "@/features/customers";
import { salesApi } from "../api";
import type { SaleDetail } from "@/shared/records/sale";

export type SaleLoad = { kind: "loading" } | { kind: "failed" } | { kind: "loaded" };

// The sale, then its customer; a customer that cannot be read leaves the page without one.
export function useSaleDetail(saleId: string | null) {
  const [sale, setSale] = useState<SaleDetail | null>(null);
  const [load, setLoad] = useState<SaleLoad>(saleId ? { kind: "loading" } : { kind: "failed" });
  const [customer, setCustomer] = useState<Customer | null>(null);

  useEffect(() => {
    if (!saleId) {
      setLoad({ kind: "failed" });
      return;
    }
    let alive = true;
    setLoad({ kind: "loading" });
    salesApi.getSale(saleId).then(
      (answer) => {
        if (!alive) return;
        setSale(answer);
        setLoad({ kind: "loaded" });
        if (answer.customerId) {
          customersApi.getCustomer(answer.customerId).then(
            (found) => alive && setCustomer(found),
            () => alive && setCustomer(null),
          );
        }
      },
      () => alive && setLoad({ kind: "failed" }),
    );
    return () => {
      alive = false;
    };
  }, [saleId]);

  // After a write whose outcome the page does not know (a lost answer, "já foi cancelada"), the
  // sale as the server has it; a failure leaves the page as it was.
  const reread = useCallback(async () => {
    if (!saleId) return;
    await salesApi.getSale(saleId).then(setSale, () => undefined);
  }, [saleId]);

  return { sale, setSale, load, customer, reread };
}
