import { apiBaseUrl } from "@/shared/config";
import { markOffline, markOnline } from "@/shared/connectivity";
import { fileNameFromContentDisposition } from "./content-disposition";
import { Deadline, REQUEST_TIME_LIMIT_MS, RequestTimeoutError, TRANSFER_TIME_LIMIT_MS, withDeadline } from "./deadline";
import { ApiError, NetworkError } from "./errors";
import { expireSession } from "./session-expiry";
import { refreshSession } from "./session-refresh";
import { currentStoreId, currentToken } from "./session-store";
import type { ApiRequestOptions, BlobDownload } from "./types";

// Sign-in, refresh, sign-out and the password pages answer 401 for wrong credentials or a
// spent link, not for an expired access token: such a 401 is final and ends no session.
const AUTH_PATHS = ["/auth/login", "/auth/refresh", "/auth/logout", "/auth/forgot-password", "/auth/reset-password"];

function isAuthPath(path: string): boolean {
  return AUTH_PATHS.some((prefix) => path.startsWith(prefix));
}

function urlFor(path: string, storeId: string | null): string {
  const url = apiBaseUrl + path;
  if (storeId === null) return url;
  return url + (path.includes("?") ? "&" : "?") + "storeId=" + encodeURIComponent(storeId);
}

// The browser writes the multipart boundary into the Content-Type itself; a fixed one would break it.
function isMultipart(body: RequestInit["body"]): boolean {
  return body != null && Object.prototype.toString.call(body) === "[object FormData]";
}

async function send(url: string, init: RequestInit, token: string | null, deadline: Deadline): Promise<Response> {
  const headers = new Headers();
  if (token) headers.set("Authorization", "Bearer " + token);
  if (!isMultipart(init.body)) headers.set("Content-Type", "application/json");
  new Headers(init.headers).forEach((value, name) => headers.set(name, value));
  let response: Response;
  try {
    response = await fetch(url, { ...init, headers, signal: deadline.signal });
  } catch (error) {
    // The caller gave up (a page left, a search was replaced): that says nothing of the server.
    if (deadline.callerAborted || (!deadline.timedOut && (error as { name?: unknown } | null)?.name === "AbortError")) throw error;
    markOffline();
    throw new NetworkError(deadline.timedOut ? new RequestTimeoutError(deadline.limitMs) : error);
  }
  markOnline();
  return response;
}

async function errorMessageOf(response: Response): Promise<string> {
  try {
    const body = JSON.parse(await response.text()) as { message?: unknown; error?: unknown } | null;
    if (typeof body?.message === "string" && body.message !== "") return body.message;
    if (typeof body?.error === "string" && body.error !== "") return body.error;
  } catch {
    // Not JSON (a proxy's HTML page, an empty body): the status is all there is.
  }
  return "Request failed: " + response.status;
}

async function requestUnder(deadline: Deadline, path: string, init: RequestInit, options: ApiRequestOptions): Promise<Response> {
  const isPublic = options.publicEndpoint === true;
  const sessionBound = !isPublic && !isAuthPath(path);
  const token = isPublic ? null : currentToken();
  const url = urlFor(path, isPublic ? null : currentStoreId());

  let response = await send(url, init, token, deadline);
  if (response.status === 401 && token !== null && sessionBound && (await refreshSession(token))) {
    await response.body?.cancel().catch(() => {});
    response = await send(url, init, currentToken(), deadline);
  }
  if (!response.ok) {
    if (response.status === 401 && sessionBound) expireSession();
    throw new ApiError(response.status, await errorMessageOf(response));
  }
  return response;
}

// One exchange under its time limit, the body read included: a server that sends the headers
// and then stalls is as unreachable as one that never answers.
function exchange<T>(path: string, init: RequestInit, options: ApiRequestOptions, defaultLimitMs: number, read: (response: Response) => Promise<T>): Promise<T> {
  const limitMs = options.timeoutMs ?? (isMultipart(init.body) ? TRANSFER_TIME_LIMIT_MS : defaultLimitMs);
  return withDeadline(limitMs, init.signal, async (deadline) => {
    try {
      return await read(await requestUnder(deadline, path, init, options));
    } catch (error) {
      if (!deadline.timedOut || error instanceof NetworkError || error instanceof ApiError) throw error;
      markOffline();
      throw new NetworkError(new RequestTimeoutError(limitMs));
    }
  });
}

export function apiJson<T>(path: string, init: RequestInit = {}, options: ApiRequestOptions = {}): Promise<T> {
  return exchange(path, init, options, REQUEST_TIME_LIMIT_MS, async (response) => {
    if (response.status === 204) return undefined as T;
    return (await response.json()) as T;
  });
}

export function apiText(path: string, init: RequestInit = {}, options: ApiRequestOptions = {}): Promise<string> {
  return exchange(path, init, options, REQUEST_TIME_LIMIT_MS, (response) => response.text());
}

export function apiBlob(path: string, init: RequestInit = {}, options: ApiRequestOptions = {}): Promise<BlobDownload> {
  return exchange(path, init, options, TRANSFER_TIME_LIMIT_MS, async (response) => {
    const filename = fileNameFromContentDisposition(response.headers.get("Content-Disposition"));
    return { blob: await response.blob(), filename };
  });
}
