// Route table with ":param" segments. Product routes come from src/routes; tests may add their own
// through control.addRoute, which may not shadow a product route.

import type { HttpMethod, RouteDefinition } from "./context.js";

export type RouteMatch =
  | { kind: "found"; route: RouteDefinition; params: Record<string, string> }
  | { kind: "wrong-method"; allowed: HttpMethod[] }
  | { kind: "none" };

function splitPath(path: string): string[] {
  return path.split("/").filter((segment) => segment !== "");
}

function matchPattern(pattern: string, path: string): Record<string, string> | undefined {
  const patternSegments = splitPath(pattern);
  const pathSegments = splitPath(path);
  if (patternSegments.length !== pathSegments.length) return undefined;
  const params: Record<string, string> = {};
  for (const [index, expected] of patternSegments.entries()) {
    const actual = pathSegments[index]!;
    if (expected.startsWith(":")) {
      try {
        params[expected.slice(1)] = decodeURIComponent(actual);
      } catch {
        return undefined;
      }
    } else if (expected !== actual) {
      return undefined;
    }
  }
  return params;
}

export function routeKey(route: Pick<RouteDefinition, "method" | "path">): string {
  return `${route.method} /${splitPath(route.path).join("/")}`;
}

export class Router {
  private readonly productRoutes: RouteDefinition[];
  private readonly testRoutes = new Map<string, RouteDefinition>();

  constructor(productRoutes: RouteDefinition[]) {
    this.productRoutes = [...productRoutes];
  }

  /** Adds (or replaces) a test route; answers a function that removes it again. */
  addTestRoute(route: RouteDefinition): () => void {
    const key = routeKey(route);
    if (this.productRoutes.some((existing) => routeKey(existing) === key)) {
      throw new Error(`A test route may not replace the stand-in's own route ${key}`);
    }
    this.testRoutes.set(key, route);
    return () => {
      if (this.testRoutes.get(key) === route) this.testRoutes.delete(key);
    };
  }

  removeTestRoutes(): void {
    this.testRoutes.clear();
  }

  match(method: string, path: string): RouteMatch {
    const lookupMethod = method === "HEAD" ? "GET" : method;
    const allowed = new Set<HttpMethod>();
    let best: { route: RouteDefinition; params: Record<string, string> } | undefined;
    for (const route of [...this.productRoutes, ...this.testRoutes.values()]) {
      const params = matchPattern(route.path, path);
      if (!params) continue;
      allowed.add(route.method);
      if (route.method !== lookupMethod) continue;
      // "/products/low-stock" beats "/products/:id": the route with fewer parameters wins.
      if (!best || Object.keys(params).length < Object.keys(best.params).length) best = { route, params };
    }
    if (best) return { kind: "found", ...best };
    return allowed.size > 0 ? { kind: "wrong-method", allowed: [...allowed] } : { kind: "none" };
  }
}
