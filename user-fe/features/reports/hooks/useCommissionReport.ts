"use client";

import { useEffect, useRef, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { commissionsApi, type CommissionReport } from "../commissions-api";

export type KeyedLoad = { kind: "loading" } | { kind: "shown"; report: CommissionReport } | { kind: "failed"; message: string };

// The report (or one seller's lines) for a period, kept with its key {from, to, seller, reload}
// and shown only while that key is current: a late answer for an older period is dropped.
export function useCommissionReport(from: string, to: string, reload: number, fallback: string, sellerUserId?: string | null): KeyedLoad {
  const key = JSON.stringify({ from, to, sellerUserId: sellerUserId ?? null, reload });
  const [answer, setAnswer] = useState<{ key: string; load: KeyedLoad } | null>(null);
  const currentKey = useRef(key);
  currentKey.current = key;
  const skip = from === "" || to === "" || sellerUserId === null;

  useEffect(() => {
    if (skip) return;
    const keep = (load: KeyedLoad) => {
      if (currentKey.current === key) setAnswer({ key, load });
    };
    const query = sellerUserId ? { from, to, sellerUserId } : { from, to };
    commissionsApi.getCommissionReport(query).then(
      (report) => keep({ kind: "shown", report }),
      (error: unknown) => keep({ kind: "failed", message: apiErrorMessage(error, fallback) }),
    );
  }, [skip, from, to, sellerUserId, key, fallback]);

  return answer !== null && answer.key === key ? answer.load : { kind: "loading" };
}
