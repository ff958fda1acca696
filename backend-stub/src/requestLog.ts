// Every request the stub receives, in arrival order, so tests can count calls and read what the
// client sent. CORS preflights are logged too but left out of counts unless asked for by method.

import type { IncomingHttpHeaders } from "node:http";
import { pathMatchesPrefix } from "./scripts.js";

export interface LoggedRequest {
  method: string;
  /** Under the API base ("/auth/refresh"); a path outside the base is kept whole. */
  path: string;
  /** The raw query string without "?" ("storeId=store-1&page=2"), "" when none. */
  search: string;
  /** The query as an object; for a repeated key the last value. */
  query: Record<string, string>;
  /** Lower-case header names. */
  headers: Record<string, string>;
  /** Parsed JSON body, the text of any other body, or undefined when none. */
  body: unknown;
  /** The status answered; null while pending, or when the stub dropped the connection. */
  status: number | null;
  /** Date.now() at arrival. */
  at: number;
}

export function flattenHeaders(headers: IncomingHttpHeaders): Record<string, string> {
  const result: Record<string, string> = {};
  for (const [name, value] of Object.entries(headers)) {
    if (value !== undefined) result[name] = Array.isArray(value) ? value.join(", ") : value;
  }
  return result;
}

export class RequestLog {
  private entries: LoggedRequest[] = [];

  add(entry: LoggedRequest): LoggedRequest {
    this.entries.push(entry);
    return entry;
  }

  list(): LoggedRequest[] {
    return this.entries.map((entry) => ({ ...entry, query: { ...entry.query }, headers: { ...entry.headers } }));
  }

  count(prefix: string, method?: string): number {
    const wanted = method?.toUpperCase();
    return this.entries.filter(
      (entry) => pathMatchesPrefix(entry.path, prefix) && (wanted === undefined ? entry.method !== "OPTIONS" : entry.method === wanted),
    ).length;
  }

  clear(): void {
    this.entries = [];
  }
}
