import { SECURE_KEYS } from "@/shared/config";
import { platform } from "@/shared/platform";

// The refresh token lives in the platform's secure storage (the computer's password vault inside
// the shell). When that storage cannot keep it (a vault that is locked, absent or never answers)
// the session still opens: the token is held here, for this page's life only, and the session
// lasts until the window closes instead of surviving a restart.
let heldForThisPage: string | null = null;

// Answers whether the secure storage kept the token; never fails.
// The token is held here from the start: the vault may take its time (a prompt, a locked keyring),
// and the session refreshes with the new token meanwhile, never with an older one the vault holds.
export async function keepRefreshToken(token: string): Promise<boolean> {
  heldForThisPage = token;
  try {
    await platform.secureSet(SECURE_KEYS.refreshToken, token);
    if (heldForThisPage === token) heldForThisPage = null;
    return true;
  } catch {
    return false;
  }
}

// The token held for this page first: the vault may still hold an older one that was spent.
export async function readRefreshToken(): Promise<string | null> {
  if (heldForThisPage !== null) return heldForThisPage;
  try {
    return await platform.secureGet(SECURE_KEYS.refreshToken);
  } catch {
    return null;
  }
}

// The session ended or its token was refused: nothing is held any more, and the vault is asked
// to forget it (a failure there is not the caller's concern).
export function forgetRefreshToken(): Promise<void> {
  heldForThisPage = null;
  return platform.secureDelete(SECURE_KEYS.refreshToken).catch(() => {});
}
