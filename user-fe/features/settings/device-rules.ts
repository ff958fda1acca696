// Pure decisions of the cards that configure this computer.

import type { SessionUser } from "@/shared/api";
import type { PrinterInfo } from "@/shared/platform";
import { DEFAULT_PAPER } from "@/shared/printing";
import { PRINTER_CARD_TEXTS as P, THIS_COMPUTER_TEXTS as C } from "./device-texts";

/** The columns the store's paper gives: 32 on a 58 mm roll, else 48. */
export function paperColumns(receiptPaper: string | null | undefined): number {
  return (receiptPaper ?? DEFAULT_PAPER) === "bobina58" ? 32 : 48;
}

export function printerOptions(printers: readonly PrinterInfo[] | null) {
  return [
    { value: "", label: printers === null ? P.loadingPrinters : P.noPrinter },
    ...(printers ?? []).map((printer) => ({ value: printer.name, label: printer.name + (printer.isDefault ? P.defaultSuffix : "") })),
  ];
}

const two = (n: number) => String(n).padStart(2, "0");

/** balcora-log-YYYY-MM-DD-HHMM.txt, in local time. */
export function appLogFileName(now: Date): string {
  const date = `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
  return `balcora-log-${date}-${two(now.getHours())}${two(now.getMinutes())}.txt`;
}

export interface LogHeaderInput {
  version: string | null;
  computerName: string | null;
  user: Pick<SessionUser, "email" | "storeId"> & { storeSlug?: string | null } | null;
  now: Date;
  userAgent: string;
}

/** Five lines, each ended by a line feed, put before the log's own text. */
export function appLogHeader({ version, computerName, user, now, userAgent }: LogHeaderInput): string {
  const store = user?.storeSlug || user?.storeId || "?";
  return [
    `Balcora ${version ?? "?"}`,
    `Computador ${computerName ?? C.unregistered}`,
    `Loja ${store} · operador ${user?.email || "?"}`,
    `Salvo em ${now.toISOString()}`,
    `Sistema ${userAgent}`,
  ]
    .map((line) => line + "\n")
    .join("");
}
