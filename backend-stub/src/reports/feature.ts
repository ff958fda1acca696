// The report pages are a feature of the store: a store that turned `reports` off is refused them.
// A key missing from the store's list counts as on, as it does in the interface.

import type { RequestCheck } from "../request.js";
import { HttpError } from "../errors.js";

export const REPORTS_OFF_MESSAGE = "Os relatórios não estão habilitados nesta loja.";

export function requireFeature(featureKey: string, message: string): RequestCheck {
  return (ctx) => {
    const flag = ctx.store?.features?.find((feature) => feature.featureKey === featureKey);
    if (flag && !flag.enabled) throw new HttpError(403, message);
  };
}

export const requireReportsFeature = requireFeature("reports", REPORTS_OFF_MESSAGE);

export function storeHasFeature(features: { featureKey: string; enabled: boolean }[] | undefined, key: string): boolean {
  return features?.find((feature) => feature.featureKey === key)?.enabled !== false;
}
