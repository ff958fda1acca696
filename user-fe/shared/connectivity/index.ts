export {
  connectivity,
  markOnline,
  markOffline,
  probeNow,
  subscribeConnectivity,
  getConnectivity,
} from "./connectivity";
export { useConnectivity, useOnReconnect } from "./hooks";
export { ConnectivityForKit } from "./connectivity-for-kit";
export { createConnectivityStore, PROBE_DELAYS_MS, PROBE_TIMEOUT_MS, type ConnectivityStore, type ConnectivityListener } from "./store";
export { ONLINE, type ConnectivityState, type OfflineReason } from "./types";
