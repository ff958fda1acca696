import { apiBaseUrl } from "@/shared/config";
import { createConnectivityStore } from "./store";

// The one page-wide answer to "can the server be reached?".
const connectivity = createConnectivityStore(apiBaseUrl + "/health");

export const { markOnline, markOffline, probeNow } = connectivity;
export const subscribeConnectivity = connectivity.subscribe;
export const getConnectivity = connectivity.getState;
