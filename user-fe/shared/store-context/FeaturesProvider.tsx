"use client";

import { createContext, useCallback, useContext, useMemo, type ReactNode } from "react";
import { apiJson } from "@/shared/api";
import { withOfflineConfigFallback, type OfflineConfigReader } from "./offline-config";
import type { FeatureFlag, FeatureKey } from "./records";
import { featureEnabled } from "./rules";
import { useUserScopedList } from "./use-user-scoped-list";

export const FEATURES_PATH = "/settings/features";

export interface FeaturesContextValue {
  features: FeatureFlag[];
  loading: boolean;
  hasFeature(key: FeatureKey): boolean;
}

const FeaturesContext = createContext<FeaturesContextValue | null>(null);

export function FeaturesProvider({ children, readOfflineConfig }: { children: ReactNode; readOfflineConfig?: OfflineConfigReader }) {
  const { list: features, loading } = useUserScopedList<FeatureFlag>((early) =>
    withOfflineConfigFallback(() => apiJson<FeatureFlag[]>(FEATURES_PATH), (config) => config.features, readOfflineConfig, early),
  );
  const hasFeature = useCallback((key: FeatureKey) => featureEnabled(features, loading, key), [features, loading]);
  const value = useMemo(() => ({ features, loading, hasFeature }), [features, loading, hasFeature]);
  return <FeaturesContext.Provider value={value}>{children}</FeaturesContext.Provider>;
}

export function useFeatures(): FeaturesContextValue {
  const value = useContext(FeaturesContext);
  if (value === null) throw new Error("useFeatures must be used inside FeaturesProvider");
  return value;
}
