// The device credential: what lets this computer synchronise and sell offline. It lives in the
// platform's secure storage; every change is announced so that the providers start or stop.

import { SECURE_KEYS } from "@/shared/config";
import { platform } from "@/shared/platform";
import { openOfflineDb, removeOfflineDb } from "./lazy-db";
import { outboxSummary } from "./outbox";

type Listener = () => void;
const listeners = new Set<Listener>();

export async function getDeviceCredential(): Promise<string | null> {
  try {
    const value = await platform.secureGet(SECURE_KEYS.deviceCredential);
    return value ? value : null;
  } catch {
    return null;
  }
}

export function subscribeDeviceChanges(listener: Listener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function notifyDeviceChange(): void {
  for (const listener of [...listeners]) listener();
}

export async function forgetDeviceCredential(): Promise<void> {
  try {
    await platform.secureDelete(SECURE_KEYS.deviceCredential);
  } catch {
    // Nothing left to forget where nothing can be read.
  }
}

// How a computer keeps the credential the server issued to it.
export async function storeDeviceCredential(credential: string): Promise<void> {
  await platform.secureSet(SECURE_KEYS.deviceCredential, credential);
  notifyDeviceChange();
}

export class PendingOutboxError extends Error {
  readonly pending: number;

  constructor(pending: number) {
    super(
      pending === 1
        ? "Há 1 registro deste navegador ainda não enviado. Conecte e espere a fila esvaziar antes de parar."
        : `Há ${pending} registros deste navegador ainda não enviados. Conecte e espere a fila esvaziar antes de parar.`,
    );
    this.name = "PendingOutboxError";
    this.pending = pending;
  }
}

// Refuses while anything of any store waits to be sent: deleting the database would lose it.
export async function stopOfflineSelling(): Promise<void> {
  const { pending } = await outboxSummary(await openOfflineDb(), null);
  if (pending > 0) throw new PendingOutboxError(pending);
  await platform.secureDelete(SECURE_KEYS.deviceCredential);
  await removeOfflineDb();
  notifyDeviceChange();
}
