// A computer that sells offline, inside the real shell: the device credential the server issued
// kept in the platform's secure storage (the Secret Service), and the operator's first online
// sign-in with it.

import { FRAME_TEXTS } from "./texts.mjs";
import { invoke } from "../lib/shell.mjs";
import { readTable } from "./local-db.mjs";
import { waitUntil } from "../lib/wait.mjs";

// The signed-in user's box of the sidebar, as a script expression.
export const signedInText = `(document.querySelector('[data-testid="signed-in"]')?.textContent ?? "")`;

// Stored the way the interface keeps it: its secure key, through the shell's bridge. Done on the
// sign-in page, before anyone signs in, so the signed-in layout finds it when it starts.
export async function keepDeviceCredential(session, credential) {
  const [body, ...args] = invoke("secure_set", { key: "device_credential", value: credential });
  const kept = await session.evaluate(body, ...args);
  if (kept.error !== undefined) throw new Error(`the shell refused the device credential: ${kept.error}`);
}

// A computer that does not sell offline: the keyring outlives a test's home, so a credential kept
// by an earlier test is removed.
export async function forgetDeviceCredential(session) {
  const [body, ...args] = invoke("secure_delete", { key: "device_credential" });
  const gone = await session.evaluate(body, ...args);
  if (gone.error !== undefined) throw new Error(`the shell kept the device credential: ${gone.error}`);
}

// On a fresh computer: the credential, then a sign-in with the server there.
export async function signInOnline(session, page, credential, email) {
  await session.request("POST", "/url", { url: "balcora://app/login/" });
  await page.find("#login-email");
  await keepDeviceCredential(session, credential);
  await page.signIn(email);
  await session.waitFor(`return ${signedInText} !== ""`);
}

// On a computer without a credential, that sells through the server: a sign-in with the server there.
export async function signInThroughServer(session, page, email) {
  await session.request("POST", "/url", { url: "balcora://app/login/" });
  await page.find("#login-email");
  await forgetDeviceCredential(session);
  await page.signIn(email);
  await session.waitFor(`return ${signedInText} !== ""`);
}

// The operator's offline copy is written after the session opened, without holding it up.
export async function waitForOperatorRecord(session, email) {
  let operators = [];
  return waitUntil(
    `the operator ${email} to be remembered on this computer`,
    async () => {
      operators = await readTable(session, "operators");
      return operators.find((candidate) => candidate.email === email);
    },
    { timeoutMs: 30_000, seen: () => operators.map((operator) => operator.email) },
  );
}

export async function signOut(session, page) {
  await page.click("button", FRAME_TEXTS.signOut, { exact: true });
  await session.waitFor(`return location.pathname.startsWith("/login")`);
  await page.find("#login-email");
}
