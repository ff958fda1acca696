"use client";

// Decides for the whole interface whether this computer sells offline, and when it does, runs the
// synchronisation cycle and hands out the local catalogue, register and recordings.

import { useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { getConnectivity, useOnReconnect } from "@/shared/connectivity";
import { platform } from "@/shared/platform";
import { useAuth } from "@/shared/session";
import { FEATURES, useFeatures } from "@/shared/store-context";
import { rememberedCredentialStore, resolveCredentialStore } from "./credential-store";
import { INACTIVE_OFFLINE_SYNC, OfflineSyncReactContext } from "./inactive-sync";
import { openOfflineDb } from "./lazy-db";
import { createOfflineCatalogSource, createOfflineRegisterSource } from "./offline-sources";
import { createSyncTransport, reportQueueStatus } from "./sync-api";
import { INITIAL_SNAPSHOT, SyncSession, type SyncSnapshot } from "./sync-session";
import type { OfflineSyncContext } from "./types";
import { useDeviceCredential } from "./use-device-credential";

export const SYNC_CYCLE_MS = 60_000;

// On for a store that has the feature offline_pos; features still loading do not count, so a
// store without it never starts a copy.
export function OfflineSyncProvider({ children }: { children: ReactNode }) {
  const { loading, hasFeature } = useFeatures();
  return <OfflineSyncRuntime offlinePosEnabled={!loading && hasFeature(FEATURES.OFFLINE_POS)}>{children}</OfflineSyncRuntime>;
}

export interface OfflineSyncRuntimeProps {
  children: ReactNode;
  // Whether the signed-in user's store has the feature offline_pos.
  offlinePosEnabled: boolean;
}

export function OfflineSyncRuntime({ children, offlinePosEnabled }: OfflineSyncRuntimeProps) {
  const { user } = useAuth();
  const userRef = useRef(user);
  userRef.current = user;
  const storeId = user?.storeId || null;
  const activeForUser = storeId !== null && offlinePosEnabled;
  const { credential, loaded: credentialLoaded } = useDeviceCredential(activeForUser);
  // Whether this credential and store have been settled: a session reported its first status, or
  // none starts here.
  const [decided, setDecided] = useState(false);
  const [session, setSession] = useState<SyncSession | null>(null);
  const [snapshot, setSnapshot] = useState<SyncSnapshot>(INITIAL_SNAPSHOT);
  // Raised to ask the server again for the credential's store after it could not be reached.
  const [attempt, setAttempt] = useState(0);

  // Not useLatestLoad: this starts and stops a sync session rather than loading a value to show.
  useEffect(() => {
    if (!activeForUser || credential === null || storeId === null) return;
    let live = true;
    setDecided(false);
    let created: SyncSession | null = null;
    const end = () => {
      created?.stop();
      setSession(null);
      setSnapshot(INITIAL_SNAPSHOT);
    };
    const timer = setTimeout(() => {
      void (async () => {
        const db = await openOfflineDb();
        if (!live) return;
        // A computer the server already confirmed for this store starts at once from what it
        // remembers: a server that accepts the connection and never answers must not keep the
        // counter from its copy for the whole request limit. The server's word, when it comes,
        // confirms it or ends offline operation here.
        const remembered = await rememberedCredentialStore(db, credential).catch(() => null);
        const startsAtOnce = remembered === storeId;
        // A credential of another store than the user's leaves this computer inactive.
        const credentialStore = startsAtOnce ? remembered : await resolveCredentialStore(db, credential).catch(() => null);
        if (!live) return;
        if (credentialStore !== storeId) return setDecided(true);
        if (startsAtOnce) {
          void resolveCredentialStore(db, credential)
            .catch(() => storeId)
            .then((confirmed) => {
              if (live && confirmed !== storeId) end();
            });
        }
        created = new SyncSession({
          db,
          transport: createSyncTransport(credential),
          credential,
          storeId,
          user: () => userRef.current,
          heartbeat: reportQueueStatus,
          appVersion: () => platform.appVersion(),
          onChange: (next) => {
            if (!live) return;
            setSnapshot(next);
            setDecided(true);
          },
          knownOffline: () => !getConnectivity().online,
        });
        setSession(created);
        // A start that fails before its first status still settles: the counter goes on online.
        await created.start().catch(() => {});
        if (live) setDecided(true);
      })().catch(() => {
        // No database to be had: nothing starts here.
        if (live) setDecided(true);
      });
    }, 0);
    return () => {
      live = false;
      clearTimeout(timer);
      end();
    };
  }, [activeForUser, credential, storeId, attempt]);

  useEffect(() => {
    if (session === null) return;
    const cycle = () => void session.cycle().catch(() => {});
    const interval = setInterval(cycle, SYNC_CYCLE_MS);
    window.addEventListener("focus", cycle);
    return () => {
      clearInterval(interval);
      window.removeEventListener("focus", cycle);
    };
  }, [session]);

  useOnReconnect(() => {
    if (session !== null) void session.cycle().catch(() => {});
    else if (activeForUser && credential !== null) setAttempt((value) => value + 1);
  });

  const offlineSources = useMemo(() => {
    if (session === null) return null;
    const db = session.engine.db;
    return {
      catalog: createOfflineCatalogSource(db),
      register: createOfflineRegisterSource({ db, user: () => userRef.current, recordCommand: session.recordCommand }),
    };
  }, [session]);

  const settling = activeForUser && (!credentialLoaded || (credential !== null && !decided));
  const value = useMemo<OfflineSyncContext>(() => {
    if (session === null || offlineSources === null) return settling ? { ...INACTIVE_OFFLINE_SYNC, settling } : INACTIVE_OFFLINE_SYNC;
    const local = snapshot.ready;
    return {
      active: true,
      settling,
      ...snapshot,
      // Settles once the push has ended (see SyncSession.cycle), or with the cycle, whichever is first.
      syncNow: () =>
        new Promise<void>((resolve) => {
          void session
            .cycle({ pushed: resolve })
            .catch(() => {})
            .finally(resolve);
        }),
      catalog: local ? offlineSources.catalog : INACTIVE_OFFLINE_SYNC.catalog,
      register: local ? offlineSources.register : INACTIVE_OFFLINE_SYNC.register,
      recordSale: session.recordSale,
      recordCustomer: session.recordCustomer,
      recordStockMovement: session.recordStockMovement,
    };
  }, [session, offlineSources, snapshot, settling]);

  return <OfflineSyncReactContext.Provider value={value}>{children}</OfflineSyncReactContext.Provider>;
}
