"use client";

import { useCallback, useEffect, useState } from "react";

// One register's list: loaded after the first render and again on reload; null while unknown.
export function useRegisterList<Row>(load: () => Promise<Row[]>) {
  const [rows, setRows] = useState<Row[] | null>(null);
  const [failed, setFailed] = useState(false);
  const reload = useCallback(() => {
    load().then(
      (answer) => {
        setRows(answer);
        setFailed(false);
      },
      () => setFailed(true),
    );
  }, [load]);
  useEffect(() => {
    const timer = setTimeout(reload, 0);
    return () => clearTimeout(timer);
  }, [reload]);
  return { rows, failed, reload };
}
