"use client";

import { createContext, useContext, useEffect, useRef, type ReactNode } from "react";

// Whether the server can be reached, as the kit needs it (a list's or an alert's wording, a read
// again when the connection comes back). The kit knows no connectivity layer: the app hands the
// state in through `KitConnectionProvider`; without one the connection counts as up.
const KitConnection = createContext(true);

export function KitConnectionProvider({ online, children }: { online: boolean; children: ReactNode }) {
  return <KitConnection.Provider value={online}>{children}</KitConnection.Provider>;
}

export function useKitOnline(): boolean {
  return useContext(KitConnection);
}

// Runs the callback each time `online` turns from false to true, on the next tick so that every
// listener of the connection has seen the new state first.
export function useOnOnlineAgain(online: boolean, callback?: (() => void) | null): void {
  const latest = useRef(callback);
  const sawOffline = useRef(false);

  useEffect(() => {
    latest.current = callback;
  });

  useEffect(() => {
    if (!online) {
      sawOffline.current = true;
      return;
    }
    if (!sawOffline.current) return;
    sawOffline.current = false;
    const pending = setTimeout(() => latest.current?.(), 0);
    return () => clearTimeout(pending);
  }, [online]);
}

// The same, for the connection the app handed in.
export function useKitReconnect(callback?: (() => void) | null): void {
  useOnOnlineAgain(useKitOnline(), callback);
}
