import { WEB_DEVICE_SETTING_PREFIX, WEB_SECURE_PREFIX } from "@/shared/config";
import type { Platform } from "./types";

// What a browser can offer in place of the shell. Secrets end up in local storage here: a browser
// has no credential store that a page may use, and the web build is meant for a trusted machine.

const DOWNLOAD_URL_LIFETIME_MS = 1000;

function readStorage(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

export const webPlatform: Platform = {
  async openExternal(url) {
    window.open(url, "_blank", "noopener,noreferrer");
  },

  async saveFile(blob, fileName) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement("a");
    link.href = url;
    link.download = fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    // Revoked later: some browsers start reading the object URL only after the click returns.
    setTimeout(() => URL.revokeObjectURL(url), DOWNLOAD_URL_LIFETIME_MS);
    return true;
  },

  async appVersion() {
    return null;
  },

  async listPrinters() {
    return [];
  },

  async printRaw() {
    throw new Error("Impressão direta na térmica só no app desktop.");
  },

  async secureGet(key) {
    return readStorage(WEB_SECURE_PREFIX + key);
  },

  async secureSet(key, value) {
    window.localStorage.setItem(WEB_SECURE_PREFIX + key, value);
  },

  async secureDelete(key) {
    try {
      window.localStorage.removeItem(WEB_SECURE_PREFIX + key);
    } catch {
      // Nothing stored can be left behind when storage cannot even be reached.
    }
  },

  async deviceSettingGet(key) {
    return readStorage(WEB_DEVICE_SETTING_PREFIX + key);
  },

  async deviceSettingSet(key, value) {
    window.localStorage.setItem(WEB_DEVICE_SETTING_PREFIX + key, value);
  },

  async checkUpdate() {
    return null;
  },

  async downloadUpdate() {
    throw new Error("Atualização do aplicativo só no app desktop.");
  },

  async installUpdate() {
    throw new Error("Atualização do aplicativo só no app desktop.");
  },

  async autostartEnabled() {
    return null;
  },

  async setAutostart() {
    throw new Error("Abrir com o Windows só no app desktop.");
  },

  async readAppLog() {
    return null;
  },
};
