"use client";

import { useEffect, useState } from "react";
import type { AssetConfig } from "@/shared/records";
import { companySettingsApi } from "../api";

export interface AssetConfigState {
  assetConfig: AssetConfig | null;
  loaded: boolean;
}

// The store's word for its customers' items. Read once; a failure means no assets are shown.
export function useAssetConfig(): AssetConfigState {
  const [state, setState] = useState<AssetConfigState>({ assetConfig: null, loaded: false });
  useEffect(() => {
    let cancelled = false;
    companySettingsApi.getCompanySettings().then(
      (settings) => !cancelled && setState({ assetConfig: settings?.assetConfig ?? null, loaded: true }),
      () => !cancelled && setState({ assetConfig: null, loaded: true }),
    );
    return () => {
      cancelled = true;
    };
  }, []);
  return state;
}
