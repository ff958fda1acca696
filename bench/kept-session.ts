// A bench's own session with the stand-in, kept alive for as long as the bench runs: on a busy
// machine a run outlives an access token, and a bench that signed in once stopped with "the
// stand-in answered 401" halfway. The token is renewed before half its life is gone, and once more
// when the stand-in refuses it anyway (its clock may be scripted, or the machine stalled).

import { DEFAULT_ACCESS_TOKEN_TTL_MS } from "../backend-stub/src/index";

export interface KeptSession {
  /** A token that has lived less than half its life. */
  token(): Promise<string>;
  /** fetch with the token; a 401 signs in again and asks once more. */
  fetch(url: string, init?: RequestInit): Promise<Response>;
}

export function keepSession(signIn: () => Promise<{ token: string }>, ttlMs = DEFAULT_ACCESS_TOKEN_TTL_MS): KeptSession {
  let current: Promise<string> | null = null;
  let signedAt = 0;
  const renew = () => {
    signedAt = Date.now();
    current = signIn().then((session) => session.token);
    return current;
  };
  const token = () => (current === null || Date.now() - signedAt > ttlMs / 2 ? renew() : current);
  const withToken = async (url: string, init: RequestInit, bearer: string) =>
    fetch(url, { ...init, headers: { ...(init.headers as Record<string, string> | undefined), Authorization: "Bearer " + bearer } });
  return {
    token,
    async fetch(url, init = {}) {
      const answer = await withToken(url, init, await token());
      if (answer.status !== 401) return answer;
      return withToken(url, init, await renew());
    },
  };
}
