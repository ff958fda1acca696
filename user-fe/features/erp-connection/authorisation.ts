// Bling's authorisation page comes from the back-end's answer. The window follows it only when it
// is an https address: anything else (http, javascript:, a relative path) would take the user and
// the session somewhere the store never meant.

import { blingApi } from "./api";

export const BLING_UNSAFE_ADDRESS_MESSAGE = "O Bling devolveu um endereço de autorização que não é seguro (https). Fale com o suporte.";

export function safeBlingAuthorisationUrl(url: unknown): string | null {
  if (typeof url !== "string") return null;
  try {
    const parsed = new URL(url);
    return parsed.protocol === "https:" && parsed.hostname !== "" ? parsed.href : null;
  } catch {
    return null;
  }
}

// Asks the back-end for the page and goes there in this window; refuses with an Error whose
// message the caller shows when the address is not https.
export async function followBlingAuthorisation(go: (url: string) => void = (url) => window.location.assign(url)): Promise<void> {
  const { url } = await blingApi.startBlingConnection();
  const safe = safeBlingAuthorisationUrl(url);
  if (safe === null) throw new Error(BLING_UNSAFE_ADDRESS_MESSAGE);
  go(safe);
}
