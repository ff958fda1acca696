// The consent page's pure decisions: which query keys pass on, and where the browser may go after.

const OAUTH_CONSENT_PARAMS = ["response_type", "client_id", "redirect_uri", "code_challenge", "code_challenge_method", "state", "scope", "resource"] as const;

// The consent parameters present in the query, in their fixed order; no other key passes on.
export function consentParams(query: URLSearchParams): Record<string, string> {
  const params: Record<string, string> = {};
  for (const key of OAUTH_CONSENT_PARAMS) {
    const value = query.get(key);
    if (value !== null) params[key] = value;
  }
  return params;
}

// The back-end's answer is followed only to an http or https address on the host the page showed
// the user: a "javascript:" or "data:" address would run in this page, and another host would
// carry the code somewhere the user never agreed to.
export function safeRedirect(redirectTo: string, redirectHost: string): string | null {
  let url: URL;
  try {
    url = new URL(redirectTo);
  } catch {
    return null;
  }
  if (url.protocol !== "https:" && url.protocol !== "http:") return null;
  const shown = redirectHost.trim().toLowerCase();
  return url.host === shown || url.hostname === shown ? url.toString() : null;
}
