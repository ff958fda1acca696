import { platform } from "@/shared/platform";
import type { PrintDocument } from "./model";
import type { PrinterSettings } from "./printer-settings";
import { printErrorText } from "./texts";

// The encoder and its code-page tables load with the first direct print, not with the pages that
// may print: they are most of the printing code, and a page shows long before it prints.
export async function printDirect(document: PrintDocument, settings: PrinterSettings, options: { cash?: boolean } = {}): Promise<void> {
  if (!settings.printer) throw new Error("Nenhuma impressora escolhida");
  const { directPrintJob } = await import("./direct-print-job");
  const job = directPrintJob(document, settings, options);
  await platform.printRaw(settings.printer, job.bytes, job.jobName);
}

export function printErrorMessage(error: unknown): string {
  return printErrorText(error instanceof Error ? error.message : String(error));
}
