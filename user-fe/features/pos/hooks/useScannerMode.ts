"use client";

import { useCallback, useEffect, useState } from "react";
import { LOCAL_KEYS } from "@/shared/config";

// Read once after the page is shown: the server-rendered first paint knows no local storage.
export function useScannerMode(): [boolean, (on: boolean) => void] {
  const [on, setOn] = useState(false);
  useEffect(() => {
    try {
      setOn(localStorage.getItem(LOCAL_KEYS.posScannerMode) === "1");
    } catch {
      // Storage refused: the mode starts off.
    }
  }, []);
  const change = useCallback((next: boolean) => {
    setOn(next);
    try {
      if (next) localStorage.setItem(LOCAL_KEYS.posScannerMode, "1");
      else localStorage.removeItem(LOCAL_KEYS.posScannerMode);
    } catch {
      // The mode still holds for this visit.
    }
  }, []);
  return [on, change];
}
