"use client";

import { useCallback, useEffect, useState } from "react";
import { platform, platformCapabilities } from "@/shared/platform";
import { isSupportedColumns, type CutMode } from "./columns";

export interface PrinterSettings {
  printer: string | null;
  columns: number | null;
  codepage: string;
  cut: CutMode;
  openDrawerOnCash: boolean;
  autoPrint: boolean;
  nonFiscalCopies: number;
}

export const DEFAULT_PRINTER_SETTINGS: PrinterSettings = {
  printer: null,
  columns: null,
  codepage: "auto",
  cut: "partial",
  openDrawerOnCash: true,
  autoPrint: true,
  nonFiscalCopies: 1,
};

const PRINTER_SETTING_KEY = "printer";

// A stored value the encoder cannot take (columns as text, 40 columns, an unknown cut) would only
// fail at the counter, mid-sale: such a value falls back to its default when the setting is read.
const VALID: { [K in keyof PrinterSettings]: (value: unknown) => boolean } = {
  printer: (v) => v === null || (typeof v === "string" && v !== ""),
  columns: (v) => v === null || isSupportedColumns(v),
  codepage: (v) => v === "auto" || v === "cp860" || v === "cp858" || v === "windows1252",
  cut: (v) => v === "partial" || v === "full" || v === "none",
  openDrawerOnCash: (v) => typeof v === "boolean",
  autoPrint: (v) => typeof v === "boolean",
  nonFiscalCopies: (v) => v === 1 || v === 2,
};

export function parsePrinterSettings(text: string | null): PrinterSettings {
  if (text === null || text.trim() === "") return { ...DEFAULT_PRINTER_SETTINGS };
  try {
    const stored: unknown = JSON.parse(text);
    if (stored === null || typeof stored !== "object" || Array.isArray(stored)) return { ...DEFAULT_PRINTER_SETTINGS };
    const settings = { ...DEFAULT_PRINTER_SETTINGS };
    for (const key of Object.keys(DEFAULT_PRINTER_SETTINGS) as (keyof PrinterSettings)[]) {
      const value = (stored as Record<string, unknown>)[key];
      if (value !== undefined && VALID[key](value)) (settings as Record<string, unknown>)[key] = value;
    }
    return settings;
  } catch {
    return { ...DEFAULT_PRINTER_SETTINGS };
  }
}

/** @public The shell's printing test reads the saved printer with it. */
export async function loadPrinterSettings(): Promise<PrinterSettings> {
  try {
    return parsePrinterSettings(await platform.deviceSettingGet(PRINTER_SETTING_KEY));
  } catch {
    return { ...DEFAULT_PRINTER_SETTINGS };
  }
}

function savePrinterSettings(settings: PrinterSettings): Promise<void> {
  const ordered: PrinterSettings = {
    printer: settings.printer,
    columns: settings.columns,
    codepage: settings.codepage,
    cut: settings.cut,
    openDrawerOnCash: settings.openDrawerOnCash,
    autoPrint: settings.autoPrint,
    nonFiscalCopies: settings.nonFiscalCopies,
  };
  return platform.deviceSettingSet(PRINTER_SETTING_KEY, JSON.stringify(ordered));
}

export function canPrintDirect(settings: PrinterSettings | null): boolean {
  return settings !== null && settings.printer !== null && settings.printer !== "" && platformCapabilities().directPrint;
}

export function usePrinterSettings(): { settings: PrinterSettings | null; save: (settings: PrinterSettings) => Promise<void> } {
  const [settings, setSettings] = useState<PrinterSettings | null>(null);
  useEffect(() => {
    if (!platformCapabilities().directPrint) return;
    let alive = true;
    const timer = setTimeout(() => {
      void loadPrinterSettings().then((loaded) => {
        if (alive) setSettings(loaded);
      });
    }, 0);
    return () => {
      alive = false;
      clearTimeout(timer);
    };
  }, []);
  const save = useCallback(async (next: PrinterSettings) => {
    await savePrinterSettings(next);
    setSettings(next);
  }, []);
  return { settings, save };
}
