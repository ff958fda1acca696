"use client";

import { useCallback, useEffect, useState } from "react";
import { customersApi } from "@/features/customers";
import type { CustomerAsset } from "@/shared/records";

// The chosen customer's active assets, read on the next tick after the choice; an answer for a
// customer no longer chosen is dropped, and a failure reads as no assets.
export function useCustomerAssets(customerId: string | null, enabled: boolean) {
  const [assets, setAssets] = useState<CustomerAsset[]>([]);

  useEffect(() => {
    setAssets([]);
    if (!enabled || customerId === null) return;
    let current = true;
    const pending = setTimeout(() => {
      customersApi.listCustomerAssets(customerId).then(
        (list) => current && setAssets(list.filter((asset) => asset.active)),
        () => current && setAssets([]),
      );
    }, 0);
    return () => {
      current = false;
      clearTimeout(pending);
    };
  }, [customerId, enabled]);

  const append = useCallback((asset: CustomerAsset) => setAssets((list) => [...list, asset]), []);
  return { assets, append };
}
