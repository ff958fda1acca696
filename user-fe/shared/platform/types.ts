export type PlatformKind = "web" | "desktop";

export interface PlatformCapabilities {
  // The platform may issue NFC-e (consumer invoices).
  nfce: boolean;
  // The platform can send raw bytes to a printer (thermal receipts).
  directPrint: boolean;
}

export interface UpdateInfo {
  version: string;
  notes: string | null;
}

export interface PrinterInfo {
  name: string;
  isDefault: boolean;
  port: string;
}

// A fraction from 0 to 1, or null while the download's size is unknown.
export type DownloadProgress = (fraction: number | null) => void;

// Everything the interface reaches outside the page. Each operation is asynchronous with the same
// signature on the web and on the desktop, so callers never ask which one they run on.
export interface Platform {
  openExternal(url: string): Promise<void>;
  saveFile(blob: Blob, fileName: string): Promise<boolean>;
  appVersion(): Promise<string | null>;
  listPrinters(): Promise<PrinterInfo[]>;
  printRaw(printerName: string, bytes: Uint8Array, jobName: string): Promise<void>;
  secureGet(key: string): Promise<string | null>;
  secureSet(key: string, value: string): Promise<void>;
  secureDelete(key: string): Promise<void>;
  deviceSettingGet(key: string): Promise<string | null>;
  deviceSettingSet(key: string, value: string): Promise<void>;
  checkUpdate(): Promise<UpdateInfo | null>;
  downloadUpdate(onProgress?: DownloadProgress | null): Promise<void>;
  installUpdate(): Promise<void>;
  autostartEnabled(): Promise<boolean | null>;
  setAutostart(on: boolean): Promise<void>;
  readAppLog(): Promise<string | null>;
}

export const PLATFORM_OPERATIONS = [
  "openExternal",
  "saveFile",
  "appVersion",
  "listPrinters",
  "printRaw",
  "secureGet",
  "secureSet",
  "secureDelete",
  "deviceSettingGet",
  "deviceSettingSet",
  "checkUpdate",
  "downloadUpdate",
  "installUpdate",
  "autostartEnabled",
  "setAutostart",
  "readAppLog",
] as const satisfies readonly (keyof Platform)[];

