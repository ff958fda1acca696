// Routes of a feature that a store can turn off: each staff route checks the switch before its own guards.

import type { RouteDefinition } from "../context.js";
import { requireFeature, type GatedFeature } from "../features.js";

/** The same routes, each staff route guarded by the feature before its own guards. */
export function gatedBy(featureKey: GatedFeature, routes: RouteDefinition[]): RouteDefinition[] {
  const guard = requireFeature(featureKey);
  return routes.map((route) => (route.public ? route : { ...route, guards: [guard, ...(route.guards ?? [])] }));
}
