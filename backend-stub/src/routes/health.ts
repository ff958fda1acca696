// The connectivity probe: any 2xx while the server is up.

import type { RouteDefinition } from "../context.js";
import { json } from "../reply.js";

export const healthRoutes: RouteDefinition[] = [
  { method: "GET", path: "/health", public: true, handler: () => json({ status: "ok" }) },
];
