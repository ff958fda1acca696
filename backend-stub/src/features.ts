// A store's feature switches, as the settings list answers them: a key the list does not hold
// counts as on, as the interface reads it. A route of a feature that the store turned off is
// refused with 403 before anything is read or written.

import type { RequestCheck } from "./request.js";
import { HttpError } from "./errors.js";
import type { StubStore } from "./records.js";

const FEATURE_OFF_MESSAGES = {
  inventory_xml_import: "A entrada por XML não está habilitada nesta loja.",
  quotes: "Orçamentos não estão habilitados nesta loja.",
  service_orders: "Ordens de serviço não estão habilitadas nesta loja.",
  nfce: "A emissão de NFC-e não está habilitada nesta loja.",
  nfse: "A emissão de NFS-e não está habilitada nesta loja.",
} as const;

export type GatedFeature = keyof typeof FEATURE_OFF_MESSAGES;

export function featureOn(store: StubStore | null, featureKey: string): boolean {
  const flag = store?.features?.find((feature) => feature.featureKey === featureKey);
  return !flag || flag.enabled;
}

export function refuseUnlessFeature(store: StubStore | null, featureKey: GatedFeature): void {
  if (!featureOn(store, featureKey)) throw new HttpError(403, FEATURE_OFF_MESSAGES[featureKey]);
}

export function requireFeature(featureKey: GatedFeature): RequestCheck {
  return (ctx) => refuseUnlessFeature(ctx.store, featureKey);
}
