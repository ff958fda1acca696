import { getPlatformKind } from "./kind";
import type { Platform } from "./types";
import { webPlatform } from "./web-platform";

// The desktop half is requested on the first call made inside the shell; every later call
// shares that one load.
let desktopLoad: Promise<Platform> | null = null;

function loadDesktopPlatform(): Promise<Platform> {
  desktopLoad ??= import("./desktop-platform").then((chunk) => chunk.desktopPlatform);
  return desktopLoad;
}

function dispatch<T>(call: (implementation: Platform) => Promise<T>): Promise<T> {
  if (getPlatformKind() === "web") return call(webPlatform);
  return loadDesktopPlatform().then(call);
}

export const platform: Platform = {
  openExternal: (url) => dispatch((p) => p.openExternal(url)),
  saveFile: (blob, fileName) => dispatch((p) => p.saveFile(blob, fileName)),
  appVersion: () => dispatch((p) => p.appVersion()),
  listPrinters: () => dispatch((p) => p.listPrinters()),
  printRaw: (printerName, bytes, jobName) => dispatch((p) => p.printRaw(printerName, bytes, jobName)),
  secureGet: (key) => dispatch((p) => p.secureGet(key)),
  secureSet: (key, value) => dispatch((p) => p.secureSet(key, value)),
  secureDelete: (key) => dispatch((p) => p.secureDelete(key)),
  deviceSettingGet: (key) => dispatch((p) => p.deviceSettingGet(key)),
  deviceSettingSet: (key, value) => dispatch((p) => p.deviceSettingSet(key, value)),
  checkUpdate: () => dispatch((p) => p.checkUpdate()),
  downloadUpdate: (onProgress) => dispatch((p) => p.downloadUpdate(onProgress)),
  installUpdate: () => dispatch((p) => p.installUpdate()),
  autostartEnabled: () => dispatch((p) => p.autostartEnabled()),
  setAutostart: (on) => dispatch((p) => p.setAutostart(on)),
  readAppLog: () => dispatch((p) => p.readAppLog()),
};
