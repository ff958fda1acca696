"use client";

import { useEffect } from "react";
import { devToolsEnabled } from "@/shared/config";
import { getPlatformKind } from "./kind";
import { platform } from "./platform";
import { installShellHandlers } from "./shell-handlers";

// Handlers stay for the page's lifetime, so a second mount (another layout, a remount in
// development) must not add a second set.
let installed = false;

export function PlatformBoot(): null {
  useEffect(() => {
    if (installed || getPlatformKind() !== "desktop") return;
    installed = true;
    installShellHandlers(document, { devToolsEnabled, openExternal: platform.openExternal });
  }, []);
  return null;
}
