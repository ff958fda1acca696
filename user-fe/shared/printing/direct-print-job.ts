import { encodeReceipt } from "./encode";
import { paperProfile, type EncodeProfile } from "./layout";
import type { DocumentKind, PrintDocument } from "./model";
import type { PrinterSettings } from "./printer-settings";
import { NON_FISCAL_COPY_LABELS } from "./texts";

function jobName(kind: DocumentKind): string {
  return "Balcora " + (kind === "danfe-nfce" ? "DANFE NFC-e" : kind === "test-page" ? "Teste" : "Comprovante");
}

// Everything printDirect sends, without sending it: the lead's end-to-end check compares these
// bytes with what the printer queue received.
export function directPrintJob(document: PrintDocument, settings: PrinterSettings, options: { cash?: boolean } = {}) {
  const printed =
    document.kind === "non-fiscal" && settings.nonFiscalCopies === 2 && document.copies === undefined
      ? { ...document, copies: [...NON_FISCAL_COPY_LABELS] }
      : document;
  const base = paperProfile(document.paper);
  const profile: EncodeProfile = {
    columns: settings.columns ? settings.columns : base.columns,
    codepage: settings.codepage,
    cut: settings.cut,
  };
  const bytes = encodeReceipt(printed, profile, { openDrawer: options.cash === true && settings.openDrawerOnCash });
  return { bytes, jobName: jobName(document.kind), profile };
}
