"use client";

import { useCallback, useRef, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import { platform, type UpdateInfo } from "@/shared/platform";
import { UPDATE_TEXTS } from "../texts";

export type UpdatePhase = "idle" | "checking" | "none" | "downloading" | "ready" | "installing" | "error";

interface AppUpdateState {
  phase: UpdatePhase;
  update: UpdateInfo | null;
  downloaded: boolean;
  progress: number | null;
  error: string | null;
}

export interface AppUpdate extends AppUpdateState {
  fetchUpdate(): Promise<void>;
  install(): Promise<void>;
}

const INITIAL: AppUpdateState = { phase: "idle", update: null, downloaded: false, progress: null, error: null };

// Finds, downloads and installs a new version through the platform; two triggers at once run one
// check.
export function useAppUpdate(): AppUpdate {
  const [state, setState] = useState<AppUpdateState>(INITIAL);
  const running = useRef(false);
  const change = (next: Partial<AppUpdateState>) => setState((current) => ({ ...current, ...next }));

  const fetchUpdate = useCallback(async () => {
    if (running.current) return;
    running.current = true;
    try {
      change({ phase: "checking", error: null });
      const update = await platform.checkUpdate();
      change({ update, downloaded: false });
      if (update === null) {
        change({ phase: "none" });
        return;
      }
      change({ phase: "downloading", progress: 0 });
      await platform.downloadUpdate((progress) => change({ progress }));
      change({ downloaded: true, phase: "ready" });
    } catch (error) {
      // Only the check can fail with a download still held (a failed download has cleared it): the
      // update on disk is still ready to install, and the banner must not say it could not be downloaded.
      const message = apiErrorMessage(error, UPDATE_TEXTS.downloadFailed);
      setState((current) => (current.downloaded ? { ...current, phase: "ready" } : { ...current, phase: "error", error: message }));
    } finally {
      running.current = false;
    }
  }, []);

  const install = useCallback(async () => {
    change({ phase: "installing", error: null });
    try {
      await platform.installUpdate();
    } catch (error) {
      change({ phase: "error", error: apiErrorMessage(error, UPDATE_TEXTS.installFailed) });
    }
  }, []);

  return { ...state, fetchUpdate, install };
}
