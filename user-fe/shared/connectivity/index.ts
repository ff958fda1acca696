export {
  markOnline,
  markOffline,
  probeNow,
  subscribeConnectivity,
  getConnectivity,
} from "./connectivity";
export { useConnectivity, useOnReconnect } from "./hooks";
export { ConnectivityForKit } from "./connectivity-for-kit";
export { createConnectivityStore, type ConnectivityStore } from "./store";
export { ONLINE, type ConnectivityState } from "./types";
