// The web build's service worker, which lets a browser open the app without a connection. The
// worker script itself is served by the web deployment at /sw.js.

import { getPlatformKind } from "@/shared/platform";

export const SERVICE_WORKER_URL = "/sw.js";
export const SHELL_CACHE_PREFIX = "erp-shell-";

const workers = (): ServiceWorkerContainer | null =>
  typeof navigator !== "undefined" && "serviceWorker" in navigator ? navigator.serviceWorker : null;

export function isServiceWorkerPlatform(): boolean {
  return workers() !== null && getPlatformKind() === "web";
}

export async function registerServiceWorker(): Promise<ServiceWorkerRegistration | null> {
  const container = workers();
  if (container === null) return null;
  return container.register(SERVICE_WORKER_URL, { scope: "/" });
}

export async function unregisterServiceWorker(): Promise<void> {
  const container = workers();
  if (container === null) return;
  const registrations = await container.getRegistrations();
  await Promise.all(registrations.map((registration) => registration.unregister()));
  if (typeof caches === "undefined") return;
  const names = await caches.keys();
  await Promise.all(names.filter((name) => name.startsWith(SHELL_CACHE_PREFIX)).map((name) => caches.delete(name)));
}

export async function requestPersistentStorage(): Promise<boolean | null> {
  try {
    const storage = typeof navigator === "undefined" ? undefined : navigator.storage;
    if (!storage?.persist || !storage.persisted) return null;
    if (await storage.persisted()) return true;
    return await storage.persist();
  } catch {
    return null;
  }
}

export async function isStoragePersisted(): Promise<boolean | null> {
  try {
    const storage = typeof navigator === "undefined" ? undefined : navigator.storage;
    return storage?.persisted ? await storage.persisted() : null;
  } catch {
    return null;
  }
}

export function activateWaitingWorker(registration: ServiceWorkerRegistration): boolean {
  if (!registration.waiting) return false;
  registration.waiting.postMessage({ type: "SKIP_WAITING" });
  return true;
}
