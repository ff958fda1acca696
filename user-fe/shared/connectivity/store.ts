import { ONLINE, type ConnectivityState } from "./types";

// Back-off between health probes while offline: a server that is restarting answers again within
// seconds, one that is down for longer is not asked more than twice a minute.
const PROBE_DELAYS_MS = [2000, 4000, 8000, 15000, 30000] as const;
const PROBE_TIMEOUT_MS = 5000;

type ConnectivityListener = (state: ConnectivityState) => void;

export interface ConnectivityStore {
  markOnline(): void;
  markOffline(): void;
  probeNow(): void;
  subscribe(listener: ConnectivityListener): () => void;
  getState(): ConnectivityState;
}

function browserSaysOffline(): boolean {
  return typeof navigator !== "undefined" && navigator.onLine === false;
}

export function createConnectivityStore(healthUrl: string): ConnectivityStore {
  let state: ConnectivityState = ONLINE;
  const listeners = new Set<ConnectivityListener>();
  let probeTimer: ReturnType<typeof setTimeout> | null = null;
  let attempt = 0;
  let windowEventsInstalled = false;

  function setState(next: ConnectivityState): void {
    if (next.online === state.online && next.reason === state.reason) return;
    state = next;
    for (const listener of [...listeners]) listener(state);
  }

  function cancelProbe(): void {
    if (probeTimer !== null) clearTimeout(probeTimer);
    probeTimer = null;
  }

  // At most one timer: failed calls while offline neither restart nor multiply the back-off.
  function scheduleProbe(): void {
    if (probeTimer !== null || state.online) return;
    const delay = PROBE_DELAYS_MS[Math.min(attempt, PROBE_DELAYS_MS.length - 1)];
    probeTimer = setTimeout(() => void probe(), delay);
  }

  async function healthAnswers(): Promise<boolean> {
    const controller = new AbortController();
    const timeout = setTimeout(() => controller.abort(), PROBE_TIMEOUT_MS);
    try {
      const response = await fetch(healthUrl, { cache: "no-store", signal: controller.signal });
      await response.body?.cancel().catch(() => {});
      return response.ok;
    } catch {
      return false;
    } finally {
      clearTimeout(timeout);
    }
  }

  async function probe(): Promise<void> {
    probeTimer = null;
    attempt += 1;
    if (await healthAnswers()) markOnline();
    else scheduleProbe();
  }

  function markOnline(): void {
    cancelProbe();
    attempt = 0;
    setState(ONLINE);
  }

  function markOffline(): void {
    setState({ online: false, reason: browserSaysOffline() ? "browser" : "server" });
    scheduleProbe();
  }

  function probeNow(): void {
    if (state.online) return;
    cancelProbe();
    attempt = 0;
    void probe();
  }

  function installWindowEvents(): void {
    if (windowEventsInstalled || typeof window === "undefined") return;
    windowEventsInstalled = true;
    window.addEventListener("offline", markOffline);
    window.addEventListener("online", probeNow);
    if (browserSaysOffline()) markOffline();
  }

  function subscribe(listener: ConnectivityListener): () => void {
    listeners.add(listener);
    installWindowEvents();
    return () => {
      listeners.delete(listener);
    };
  }

  return { markOnline, markOffline, probeNow, subscribe, getState: () => state };
}
