"use client";

import { Lock } from "lucide-react";
import type { ReactNode } from "react";
import { useFeatures, type FeatureKey } from "@/shared/store-context";
import { GateNotice } from "./GateNotice";
import { ROUTE_TEXTS as T } from "./texts";

// Features count as on while they load, so the page renders at once and gives way to the notice
// only if the store's list turns it off.
export function FeatureGate({ feature, children }: { feature: FeatureKey; children: ReactNode }) {
  const { hasFeature } = useFeatures();
  if (hasFeature(feature)) return <>{children}</>;
  return <GateNotice icon={<Lock aria-hidden="true" />} title={T.featureOff} hint={T.featureOffHint} />;
}
