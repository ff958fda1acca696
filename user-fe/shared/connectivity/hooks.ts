"use client";

import { useEffect, useRef, useSyncExternalStore } from "react";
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
  const state = useConnectivity();
  const latest = useRef(callback);
  const sawOffline = useRef(false);

  useEffect(() => {
    latest.current = callback;
  });

  useEffect(() => {
    if (!state.online) {
      sawOffline.current = true;
      return;
    }
    if (!sawOffline.current) return;
    sawOffline.current = false;
    const pending = setTimeout(() => latest.current?.(), 0);
    return () => clearTimeout(pending);
  }, [state]);
}
