// Every product route of the stand-in, one module per feature of the interface.

import type { RouteDefinition } from "../context.js";
import { authRoutes } from "./auth.js";
import { deviceRoutes } from "./devices.js";
import { healthRoutes } from "./health.js";
import { syncRoutes } from "./sync.js";
import { userRoutes } from "./users.js";

export function productRoutes(): RouteDefinition[] {
  return [...healthRoutes, ...authRoutes, ...userRoutes, ...syncRoutes, ...deviceRoutes];
}
