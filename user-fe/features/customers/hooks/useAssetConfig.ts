"use client";

import { useEffect, useState } from "react";
import type { AssetConfig } from "@/shared/records";
import { companyApi } from "@/shared/company";

export interface AssetConfigState {
  assetConfig: AssetConfig | null;
  loaded: boolean;
}

// The store's word for its customers' items, from its company settings. Read once per page, so
// a change made in the settings shows on the next visit; a failure means no assets are shown.
export function useAssetConfig(): AssetConfigState {
  const [state, setState] = useState<AssetConfigState>({ assetConfig: null, loaded: false });
  useEffect(() => {
    let cancelled = false;
    companyApi.getCompanySettings().then(
      (settings) => !cancelled && setState({ assetConfig: settings?.assetConfig ?? null, loaded: true }),
      () => !cancelled && setState({ assetConfig: null, loaded: true }),
    );
    return () => {
      cancelled = true;
    };
  }, []);
  return state;
}
