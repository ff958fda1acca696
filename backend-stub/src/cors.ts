// CORS for the interface's origins: the desktop shell (balcora://app) and the browser build.
// An origin pattern is exact, "*" (any origin), or ends in ":*" (any port, or none, of that host).

import type { IncomingHttpHeaders } from "node:http";

export const SHELL_ORIGIN = "balcora://app";
export const DEFAULT_CORS_ORIGINS: readonly string[] = [SHELL_ORIGIN, "http://127.0.0.1:*", "http://localhost:*"];

const ALLOWED_METHODS = "GET, POST, PUT, PATCH, DELETE, OPTIONS";
const ALLOWED_HEADERS = "Authorization, Content-Type, x-device-credential, Idempotency-Key";
const EXPOSED_HEADERS = "Content-Disposition, Idempotent-Replayed";
const PREFLIGHT_MAX_AGE_SECONDS = "600";

export function originAllowed(origin: string, patterns: readonly string[]): boolean {
  return patterns.some((pattern) => {
    if (pattern === "*") return true;
    if (!pattern.endsWith(":*")) return pattern === origin;
    const host = pattern.slice(0, -2);
    return origin === host || (origin.startsWith(host + ":") && /^\d+$/.test(origin.slice(host.length + 1)));
  });
}

function single(value: string | string[] | undefined): string | undefined {
  return Array.isArray(value) ? value[0] : value;
}

export function isPreflight(method: string, headers: IncomingHttpHeaders): boolean {
  return method === "OPTIONS" && headers.origin !== undefined && headers["access-control-request-method"] !== undefined;
}

/** Headers for every answer to an allowed origin; none for a request without or with a foreign Origin. */
export function corsHeaders(headers: IncomingHttpHeaders, patterns: readonly string[]): Record<string, string> {
  const origin = single(headers.origin);
  const result: Record<string, string> = { Vary: "Origin" };
  if (origin === undefined || !originAllowed(origin, patterns)) return result;
  result["Access-Control-Allow-Origin"] = origin;
  result["Access-Control-Expose-Headers"] = EXPOSED_HEADERS;
  return result;
}

export function preflightHeaders(headers: IncomingHttpHeaders): Record<string, string> {
  const result: Record<string, string> = {
    "Access-Control-Allow-Methods": ALLOWED_METHODS,
    "Access-Control-Allow-Headers": ALLOWED_HEADERS,
    "Access-Control-Max-Age": PREFLIGHT_MAX_AGE_SECONDS,
  };
  // A page of a public origin reaching a loopback server asks this first in some browsers.
  if (single(headers["access-control-request-private-network"]) === "true") {
    result["Access-Control-Allow-Private-Network"] = "true";
  }
  return result;
}
