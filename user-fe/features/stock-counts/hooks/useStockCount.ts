"use client";

import { useCallback, useEffect, useRef, useState, type Dispatch, type SetStateAction } from "react";
import { stockCountsApi, type StockCount } from "../api";

export interface StockCountState {
  count: StockCount | null;
  loading: boolean;
  failed: boolean;
  reload: () => Promise<void>;
  // Functional updates only: reads of a scanner burst land on the count as it is when each answer arrives.
  setCount: Dispatch<SetStateAction<StockCount | null>>;
}

export function useStockCount(id: string | null): StockCountState {
  const [count, setCount] = useState<StockCount | null>(null);
  const [loading, setLoading] = useState(id !== null);
  const [failed, setFailed] = useState(false);
  const latest = useRef(0);

  const reload = useCallback(async () => {
    if (id === null) return;
    const request = ++latest.current;
    try {
      const loaded = await stockCountsApi.getStockCount(id);
      if (request === latest.current) {
        setCount(loaded);
        setFailed(false);
      }
    } catch {
      if (request === latest.current) setFailed(true);
    } finally {
      if (request === latest.current) setLoading(false);
    }
  }, [id]);

  useEffect(() => {
    void reload();
  }, [reload]);

  return { count, loading, failed, reload, setCount };
}
