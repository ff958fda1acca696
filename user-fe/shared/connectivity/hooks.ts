"use client";

import { useSyncExternalStore } from "react";
import { useOnOnlineAgain } from "@/ui/connection";
import { getConnectivity, subscribeConnectivity } from "./connectivity";
import { ONLINE, type ConnectivityState } from "./types";

// Before hydration (and in the static export's pre-render) the page is assumed online, so the
// server's HTML and the first client render agree.
const serverSnapshot = (): ConnectivityState => ONLINE;

export function useConnectivity(): ConnectivityState {
  return useSyncExternalStore(subscribeConnectivity, getConnectivity, serverSnapshot);
}

// Runs the callback each time the connection comes back (offline → online), on the next tick so
// that every store listener has seen the new state first.
export function useOnReconnect(callback?: (() => void) | null): void {
  useOnOnlineAgain(useConnectivity().online, callback);
}
