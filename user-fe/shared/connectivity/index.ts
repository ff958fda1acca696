export {
  markOnline,
  markOffline,
  probeNow,
  getConnectivity,
} from "./connectivity";
export { useConnectivity, useOnReconnect } from "./hooks";
export { ConnectivityForKit } from "./connectivity-for-kit";
