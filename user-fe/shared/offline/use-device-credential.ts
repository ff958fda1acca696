"use client";

import { useEffect, useState } from "react";
import { getDeviceCredential, subscribeDeviceChanges } from "./device-credential";

export interface DeviceCredentialState {
  // False until secure storage has answered once: nothing is known yet.
  loaded: boolean;
  credential: string | null;
}

const UNKNOWN: DeviceCredentialState = { loaded: false, credential: null };

// The credential as secure storage holds it, read after a zero-delay timer and on every change.
export function useDeviceCredential(enabled = true): DeviceCredentialState {
  const [state, setState] = useState<DeviceCredentialState>(UNKNOWN);
  // Not useLatestLoad: it reads again on every change secure storage announces, not on a key.
  useEffect(() => {
    if (!enabled) {
      setState(UNKNOWN);
      return;
    }
    let live = true;
    const read = () => void getDeviceCredential().then((credential) => live && setState({ loaded: true, credential }));
    const timer = setTimeout(read, 0);
    const unsubscribe = subscribeDeviceChanges(read);
    return () => {
      live = false;
      clearTimeout(timer);
      unsubscribe();
    };
  }, [enabled]);
  return state;
}
