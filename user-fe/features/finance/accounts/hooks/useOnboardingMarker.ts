"use client";

import { useCallback, useEffect, useState } from "react";

const markerKey = (storeId: string | null | undefined) => "billing-onboarding-hidden:" + (storeId ?? "");

// Whether this store's user hid the billing first steps on this browser. Until the marker is read
// the panel stays hidden; a storage that cannot be read counts as not hidden.
export function useOnboardingMarker(storeId: string | null | undefined): { hidden: boolean; hide: () => void } {
  const [hidden, setHidden] = useState(true);
  useEffect(() => {
    try {
      setHidden(window.localStorage.getItem(markerKey(storeId)) === "1");
    } catch {
      setHidden(false);
    }
  }, [storeId]);
  const hide = useCallback(() => {
    setHidden(true);
    try {
      window.localStorage.setItem(markerKey(storeId), "1");
    } catch {
      // Hidden for this visit only.
    }
  }, [storeId]);
  return { hidden, hide };
}
