// The first issuance of the device credential: an administrator or manager, signed in on this
// computer, registers it under a name (POST /devices). From then on the computer synchronises
// and can sell without internet.

import { ApiError, apiJson } from "@/shared/api";
import { fetchDevice, rememberDevice, type RegisteredDevice } from "./credential-store";
import { openOfflineDb } from "./lazy-db";
import { storeDeviceCredential } from "./device-credential";

export const REGISTRATION_UNAVAILABLE_MESSAGE =
  "O servidor da loja não oferece o registro de computadores: este computador não pode vender sem internet. Fale com o suporte do sistema.";

export const DEVICE_CHECK_UNAVAILABLE_MESSAGE =
  "O servidor da loja não diz a que loja este computador pertence: ele não pode vender sem internet. Fale com o suporte do sistema.";

// The shop's server lacks the route: saying so beats never starting without a word. Still the
// server's answer, so pages show it as they show any refusal.
export class RegistrationUnavailableError extends ApiError {
  constructor(status: number) {
    super(status, REGISTRATION_UNAVAILABLE_MESSAGE);
    this.name = "RegistrationUnavailableError";
  }
}

// Whether the server lacks the route that tells a credential's store: then this computer, though
// registered, never starts selling offline, and the page says why.
export async function deviceCheckUnavailable(credential: string): Promise<boolean> {
  try {
    await fetchDevice(credential);
    return false;
  } catch (error) {
    return error instanceof ApiError && (error.status === 404 || error.status === 405);
  }
}

export async function registerThisComputer(name: string): Promise<RegisteredDevice> {
  let answer: RegisteredDevice & { credential: string };
  try {
    answer = await apiJson<RegisteredDevice & { credential: string }>("/devices", { method: "POST", body: JSON.stringify({ name: name.trim() }) });
  } catch (error) {
    if (error instanceof ApiError && (error.status === 404 || error.status === 405)) throw new RegistrationUnavailableError(error.status);
    throw error;
  }
  const device = { id: answer.id, name: answer.name, storeId: answer.storeId };
  // The name first, so that whoever reacts to the new credential already finds it.
  await openOfflineDb()
    .then((db) => rememberDevice(db, answer.credential, device))
    .catch(() => {});
  await storeDeviceCredential(answer.credential);
  return device;
}
