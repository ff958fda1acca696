import { shellWindow } from "./bridge";
import type { PlatformCapabilities, PlatformKind } from "./types";

// Decided on every call: the shell injects its bridge before the page's scripts run, so there
// is nothing to wait for, and a cached answer would outlive a test or a hot reload.
export function getPlatformKind(): PlatformKind {
  const w = shellWindow();
  if (w === null) return "web";
  return w.__BALCORA_SHELL__ === true || w.__BALCORA__ != null ? "desktop" : "web";
}

const CAPABILITIES: Readonly<Record<PlatformKind, PlatformCapabilities>> = {
  web: { nfce: true, directPrint: false },
  desktop: { nfce: false, directPrint: true },
};

export function platformCapabilities(kind: PlatformKind = getPlatformKind()): PlatformCapabilities {
  return CAPABILITIES[kind];
}
