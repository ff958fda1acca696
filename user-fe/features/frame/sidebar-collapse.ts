"use client";

import { useSyncExternalStore } from "react";
import { LOCAL_KEYS } from "@/shared/config";

// The stored collapse choice, kept in step across tabs (the storage event) and within the page
// (listeners of this module).
const listeners = new Set<() => void>();

function read(): boolean {
  try {
    return window.localStorage.getItem(LOCAL_KEYS.sidebarCollapsed) === "1";
  } catch {
    return false;
  }
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  const onStorage = (event: StorageEvent) => {
    if (event.key === null || event.key === LOCAL_KEYS.sidebarCollapsed) listener();
  };
  window.addEventListener("storage", onStorage);
  return () => {
    listeners.delete(listener);
    window.removeEventListener("storage", onStorage);
  };
}

export function writeStoredCollapsed(collapsed: boolean): void {
  try {
    window.localStorage.setItem(LOCAL_KEYS.sidebarCollapsed, collapsed ? "1" : "0");
  } catch {
    // The choice then lasts only as long as this page.
  }
  listeners.forEach((listener) => listener());
}

export function useStoredCollapsed(): boolean {
  return useSyncExternalStore(subscribe, read, () => false);
}
