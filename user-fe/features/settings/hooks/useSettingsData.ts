"use client";

import { useCallback, useRef, useState } from "react";
import { apiErrorMessage } from "@/shared/api";
import type { CompanySettings, StoreUser } from "@/shared/records";
import { authApi } from "@/shared/session";
import { useToast } from "@/shared/store-context";
import { useLatestLoad } from "@/ui";
import { settingsApi, type FiscalReadiness, type PermissionSetting } from "../api";
import { SETTINGS_TEXTS as T } from "../texts";

export type SaveCompany = (changes: Partial<CompanySettings>, texts?: { saved: string; failed: string }) => Promise<boolean>;

export interface SettingsData {
  company: CompanySettings | null;
  users: StoreUser[];
  /** Whether the users list is still on its way or failed: the tab then says so, not "no users". */
  usersLoad: "loading" | "ready" | "error";
  setUsers: (update: (users: StoreUser[]) => StoreUser[]) => void;
  permissions: PermissionSetting[];
  setPermissions: (update: (permissions: PermissionSetting[]) => PermissionSetting[]) => void;
  readiness: FiscalReadiness | null;
  pageError: string | null;
  setPageError: (text: string | null) => void;
  saveCompany: SaveCompany;
  // An answer that already holds the whole record (the certificate's) replaces the page's copy.
  replaceCompany: (company: CompanySettings) => void;
}

// Loads each part once per visit, independently; a part that fails stays empty, and its state
// tells a tab that lists it to show loading or the load error rather than an empty list. A change
// made on the page replaces what is shown (the empty value while nothing arrived).
function useLoadedOnce<T>(load: () => Promise<T>, empty: T): [T, (update: (value: T) => T) => void, "loading" | "ready" | "error"] {
  const { state, set } = useLatestLoad("visit", load, { delay: "now" });
  const ready = useRef(false);
  ready.current = state.status === "ready";
  const emptyValue = useRef(empty);
  const update = useCallback((change: (value: T) => T) => (ready.current ? set(change) : set(change(emptyValue.current))), [set]);
  const status = state.status === "ready" || state.status === "error" ? state.status : "loading";
  return [state.status === "ready" ? state.value : empty, update, status];
}

export function useSettingsData(): SettingsData {
  const toast = useToast();
  const [company, setCompany] = useLoadedOnce<CompanySettings | null>(settingsApi.getCompanySettings, null);
  const [users, setUsers, usersLoad] = useLoadedOnce<StoreUser[]>(authApi.listUsers, []);
  const [permissions, setPermissions] = useLoadedOnce<PermissionSetting[]>(settingsApi.listPermissions, []);
  const [readiness] = useLoadedOnce<FiscalReadiness | null>(settingsApi.getFiscalReadiness, null);
  const [pageError, setPageError] = useState<string | null>(null);

  const saveCompany = useCallback<SaveCompany>(
    async (changes, texts = { saved: T.saved, failed: T.saveFailed }) => {
      setPageError(null);
      try {
        const answer = await settingsApi.updateCompanySettings(changes);
        setCompany(() => answer);
        toast(texts.saved);
        return true;
      } catch (error) {
        setPageError(apiErrorMessage(error, texts.failed));
        return false;
      }
    },
    [setCompany, toast],
  );

  const replaceCompany = useCallback((answer: CompanySettings) => setCompany(() => answer), [setCompany]);

  return { company, users, usersLoad, setUsers, permissions, setPermissions, readiness, pageError, setPageError, saveCompany, replaceCompany };
}
