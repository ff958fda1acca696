// fetch as a browser page of `pageOrigin` makes it, for tests against the stand-in over real HTTP:
// Node's own fetch sends no Origin and applies no CORS, so a missing CORS header on the server
// would go unnoticed. This one sends the preflight a browser would send, refuses an answer the
// browser would refuse (as the browser does, with a TypeError), and lets the page see only the
// headers a browser exposes.

const SAFELISTED_RESPONSE_HEADERS = [
  "cache-control",
  "content-language",
  "content-length",
  "content-type",
  "expires",
  "last-modified",
  "pragma",
];
const SIMPLE_METHODS = ["GET", "HEAD", "POST"];
const SIMPLE_CONTENT_TYPES = ["application/x-www-form-urlencoded", "multipart/form-data", "text/plain"];

function listOf(header: string | null): string[] {
  return (header ?? "")
    .split(",")
    .map((item) => item.trim().toLowerCase())
    .filter((item) => item !== "");
}

function corsFailure(reason: string): TypeError {
  return new TypeError("Failed to fetch", { cause: new Error(reason) });
}

// Header names a browser would put in Access-Control-Request-Headers.
function unsafeHeaderNames(headers: Headers): string[] {
  const names: string[] = [];
  headers.forEach((value, name) => {
    const simpleContentType =
      name === "content-type" && SIMPLE_CONTENT_TYPES.includes(value.split(";")[0].trim().toLowerCase());
    if (!["accept", "accept-language", "content-language"].includes(name) && !simpleContentType) names.push(name);
  });
  return names.sort();
}

function allowsOrigin(response: Response, pageOrigin: string): boolean {
  const allowed = response.headers.get("access-control-allow-origin");
  return allowed === pageOrigin || allowed === "*";
}

export function corsFetch(pageOrigin: string, nodeFetch: typeof fetch = fetch): typeof fetch {
  return async (input, init = {}) => {
    const request = new Request(input, init);
    const method = request.method.toUpperCase();
    // The body as the browser would send it (with the multipart boundary it chose).
    const body = init.body === undefined || init.body === null ? undefined : await request.arrayBuffer();
    const headers = new Headers(request.headers);
    const unsafe = unsafeHeaderNames(headers);

    if (!SIMPLE_METHODS.includes(method) || unsafe.length > 0) {
      const preflight = await nodeFetch(request.url, {
        method: "OPTIONS",
        headers: {
          Origin: pageOrigin,
          "Access-Control-Request-Method": method,
          ...(unsafe.length > 0 ? { "Access-Control-Request-Headers": unsafe.join(",") } : {}),
        },
        signal: init.signal,
      });
      await preflight.body?.cancel();
      if (!preflight.ok || !allowsOrigin(preflight, pageOrigin)) throw corsFailure("preflight refused");
      const methods = listOf(preflight.headers.get("access-control-allow-methods"));
      if (!SIMPLE_METHODS.includes(method) && !methods.includes(method.toLowerCase())) {
        throw corsFailure(`method ${method} not allowed`);
      }
      const allowedHeaders = listOf(preflight.headers.get("access-control-allow-headers"));
      const missing = unsafe.filter((name) => !allowedHeaders.includes(name));
      if (missing.length > 0) throw corsFailure(`headers not allowed: ${missing.join(", ")}`);
    }

    headers.set("Origin", pageOrigin);
    const response = await nodeFetch(request.url, { method, headers, body, signal: init.signal, cache: init.cache });
    if (!allowsOrigin(response, pageOrigin)) {
      await response.body?.cancel();
      throw corsFailure("answer without Access-Control-Allow-Origin for this origin");
    }
    const exposed = new Set([...SAFELISTED_RESPONSE_HEADERS, ...listOf(response.headers.get("access-control-expose-headers"))]);
    const visible = new Headers();
    response.headers.forEach((value, name) => {
      if (exposed.has(name)) visible.set(name, value);
    });
    const nullBody = response.status === 204 || response.status === 304;
    return new Response(nullBody ? null : response.body, {
      status: response.status,
      statusText: response.statusText,
      headers: visible,
    });
  };
}
