"use client";

import { companyApi } from "@/shared/company";
import type { AssetConfig } from "@/shared/records";
import { useLatestLoad } from "@/ui";

export interface AssetConfigState {
  assetConfig: AssetConfig | null;
  loaded: boolean;
}

// The store's word for its customers' items, from its company settings. Read once per page, so
// a change made in the settings shows on the next visit; a failure means no assets are shown.
export function useAssetConfig(): AssetConfigState {
  const { state } = useLatestLoad("company", async () => (await companyApi.getCompanySettings())?.assetConfig ?? null);
  if (state.status === "loading") return { assetConfig: null, loaded: false };
  return { assetConfig: state.status === "ready" ? state.value : null, loaded: true };
}
