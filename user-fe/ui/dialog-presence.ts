import { useSyncExternalStore } from "react";

// How many modal dialogs are open on the page: what floats above the page (the notices) keeps
// clear of a dialog's actions while one is.
let openDialogs = 0;
const listeners = new Set<() => void>();

function changed(): void {
  for (const listener of listeners) listener();
}

/** Marks one dialog open; the answer marks it closed again (once). */
export function dialogOpened(): () => void {
  openDialogs += 1;
  changed();
  let closed = false;
  return () => {
    if (closed) return;
    closed = true;
    openDialogs -= 1;
    changed();
  };
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function useDialogOpen(): boolean {
  return useSyncExternalStore(subscribe, () => openDialogs > 0, () => false);
}
