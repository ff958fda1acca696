// Ids often come from the page's address ("/clientes/?id=…"), which anyone can craft. Placed
// raw in an API path, "../auth/logout" or "1?storeId=other" would send the bearer token to a
// different endpoint than the page meant. Each id therefore becomes one encoded path segment
// ("/" and "?" encoded; "%" too, so a percent-encoded dot stays a literal text), and the
// segments that a URL parser collapses ("", "." and "..") are refused before any request.

export function pathSegment(id: string | number): string {
  const encoded = encodeURIComponent(String(id));
  if (encoded === "" || encoded === "." || encoded === "..") {
    throw new TypeError(`Invalid id for an API path: "${String(id)}"`);
  }
  return encoded;
}

// apiPath`/customers/${id}/history` — each interpolated value becomes one encoded segment.
export function apiPath(strings: TemplateStringsArray, ...ids: (string | number)[]): string {
  return strings.reduce((path, literal, index) => path + pathSegment(ids[index - 1]) + literal);
}
