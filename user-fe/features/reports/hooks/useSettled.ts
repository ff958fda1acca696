"use client";

import { useEffect, useState } from "react";

// One read made when the page opens; a failure leaves it null, as the report pages ignore them.
export function useSettled<T>(read: () => Promise<T>): T | null {
  const [value, setValue] = useState<T | null>(null);
  useEffect(() => {
    let live = true;
    read().then((answer) => live && setValue(answer), () => undefined);
    return () => {
      live = false;
    };
    // The read is fixed for the page's life.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  return value;
}
