// The desktop half of the platform: every operation goes to the shell's bridge, exactly as
// docs/bridge-contract.md describes. This module is its own script chunk, loaded only inside the
// shell (see platform.ts), so the web build never carries it.

import { shellWindow, type ShellBridge } from "./bridge";
import { createUpdateManager } from "./pending-update";
import { saveFileFilterFor } from "./save-file-filters";
import type { Platform, PrinterInfo } from "./types";

function currentBridge(): ShellBridge {
  const bridge = shellWindow()?.__BALCORA__;
  if (!bridge) throw new Error("The shell's bridge is missing from this page.");
  return bridge;
}

export function createDesktopPlatform(bridge: () => ShellBridge = currentBridge): Platform {
  const updates = createUpdateManager(bridge);
  const invoke = <T>(command: string, args?: Record<string, unknown>) => bridge().invoke<T>(command, args);

  return {
    async openExternal(url) {
      // No application named: the system's default handler opens it.
      await invoke("plugin:opener|open_url", { url });
    },

    async saveFile(blob, fileName) {
      const filter = saveFileFilterFor(fileName);
      const options = filter ? { defaultPath: fileName, filters: [filter] } : { defaultPath: fileName };
      const path = await invoke<string | null>("plugin:dialog|save", { options });
      if (!path) return false;
      const bytes = new Uint8Array(await blob.arrayBuffer());
      await bridge().invokeRaw("plugin:fs|write_file", bytes, { path: encodeURIComponent(path) });
      return true;
    },

    async appVersion() {
      return (await invoke<string | null>("plugin:app|version")) ?? null;
    },

    async listPrinters() {
      return invoke<PrinterInfo[]>("printers_list");
    },

    async printRaw(printerName, bytes, jobName) {
      // The job id the shell answers is of no use to the pages.
      await invoke("printer_print_raw", { name: printerName, bytes: Array.from(bytes), jobName });
    },

    async secureGet(key) {
      return (await invoke<string | null>("secure_get", { key })) ?? null;
    },

    async secureSet(key, value) {
      await invoke("secure_set", { key, value });
    },

    async secureDelete(key) {
      await invoke("secure_delete", { key });
    },

    async deviceSettingGet(key) {
      return (await invoke<string | null>("settings_get", { key })) ?? null;
    },

    async deviceSettingSet(key, value) {
      await invoke("settings_set", { key, value });
    },

    checkUpdate: updates.checkUpdate,
    downloadUpdate: updates.downloadUpdate,
    installUpdate: updates.installUpdate,

    async autostartEnabled() {
      return invoke<boolean>("plugin:autostart|is_enabled");
    },

    async setAutostart(on) {
      await invoke(on ? "plugin:autostart|enable" : "plugin:autostart|disable");
    },

    async readAppLog() {
      return invoke<string>("logs_read");
    },
  };
}

export const desktopPlatform: Platform = createDesktopPlatform();
