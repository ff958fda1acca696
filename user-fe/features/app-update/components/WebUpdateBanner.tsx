"use client";

import { RefreshCw } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { usePOS } from "@/features/pos";
import { useOnReconnect } from "@/shared/connectivity";
import {
  activateWaitingWorker,
  getDeviceCredential,
  isServiceWorkerPlatform,
  registerServiceWorker,
  requestPersistentStorage,
  subscribeDeviceChanges,
  unregisterServiceWorker,
} from "@/shared/offline";
import { Button } from "@/ui";
import { UPDATE_TEXTS, WEB_CHECK_INTERVAL_MS } from "../texts";
import type { UpdateBannerProps } from "./DesktopUpdateBanner";
import { UpdateStrip } from "./UpdateStrip";

// In a browser that sells offline: the service worker keeps the app available without a
// connection, and a newer version of it is offered between sales.
export function WebUpdateBanner() {
  return <WebUpdateBannerView cartItemCount={usePOS().itemCount} />;
}

export function WebUpdateBannerView({ cartItemCount }: UpdateBannerProps) {
  const [supported, setSupported] = useState(false);
  useEffect(() => setSupported(isServiceWorkerPlatform()), []);
  return supported ? <WebUpdates cartItemCount={cartItemCount} /> : null;
}

function WebUpdates({ cartItemCount }: UpdateBannerProps) {
  const [registration, setRegistration] = useState<ServiceWorkerRegistration | null>(null);
  const [waiting, setWaiting] = useState(false);
  const [asked, setAsked] = useState(false);
  const askedRef = useRef(false);
  const watched = useRef(new WeakSet<ServiceWorkerRegistration>());

  // Not useLatestLoad: this registers the service worker and listens to it rather than loading a value to show.
  useEffect(() => {
    let live = true;
    const check = async () => {
      try {
        if ((await getDeviceCredential()) === null) {
          await unregisterServiceWorker().catch(() => {});
          if (!live) return;
          setRegistration(null);
          setWaiting(false);
          return;
        }
        const found = await registerServiceWorker();
        if (!live || found === null) return;
        const controlled = () => navigator.serviceWorker.controller !== null;
        if (!watched.current.has(found)) {
          watched.current.add(found);
          found.addEventListener("updatefound", () => {
            const worker = found.installing;
            worker?.addEventListener("statechange", () => {
              if (worker.state === "installed" && controlled()) setWaiting(true);
            });
          });
        }
        setRegistration(found);
        if (found.waiting && controlled()) setWaiting(true);
        await requestPersistentStorage();
      } catch {
        // The next check tries again.
      }
    };
    const timer = setTimeout(() => void check(), 0);
    const unsubscribe = subscribeDeviceChanges(() => void check());
    return () => {
      live = false;
      clearTimeout(timer);
      unsubscribe();
    };
  }, []);

  useEffect(() => {
    if (registration === null) return;
    const interval = setInterval(() => void registration.update().catch(() => {}), WEB_CHECK_INTERVAL_MS);
    return () => clearInterval(interval);
  }, [registration]);
  useOnReconnect(registration === null ? null : () => void registration.update().catch(() => {}));

  useEffect(() => {
    const reload = () => {
      if (askedRef.current) window.location.reload();
    };
    navigator.serviceWorker.addEventListener("controllerchange", reload);
    return () => navigator.serviceWorker.removeEventListener("controllerchange", reload);
  }, []);

  if (!waiting || registration === null || cartItemCount > 0) return null;
  const update = () => {
    askedRef.current = true;
    setAsked(true);
    if (!activateWaitingWorker(registration)) window.location.reload();
  };
  return (
    <UpdateStrip
      icon={<RefreshCw className="size-4" />}
      action={
        <Button size="sm" disabled={asked} onClick={update}>
          {asked ? UPDATE_TEXTS.updating : UPDATE_TEXTS.updateNow}
        </Button>
      }
    >
      {UPDATE_TEXTS.webReady}
    </UpdateStrip>
  );
}
