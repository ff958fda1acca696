"use client";

import { useEffect, useState } from "react";
import { getPlatformKind, platformCapabilities, type PlatformKind } from "@/shared/platform";
import { useFeatures } from "./FeaturesProvider";
import { FEATURES } from "./records";

// Before hydration the page counts as "web", so the pre-rendered HTML and the first client
// render agree; the real kind is read once mounted.
function usePlatformKind(): PlatformKind {
  const [kind, setKind] = useState<PlatformKind>("web");
  useEffect(() => setKind(getPlatformKind()), []);
  return kind;
}

export function useNfceFeature(): boolean {
  return useFeatures().hasFeature(FEATURES.NFCE);
}

// The store issues NFC-e and this platform can transmit it (the shell cannot).
export function useCanEmitNfce(): boolean {
  const nfce = useNfceFeature();
  const kind = usePlatformKind();
  return nfce && platformCapabilities(kind).nfce;
}

export function useNfseEnabled(): boolean {
  return useFeatures().hasFeature(FEATURES.NFSE);
}
