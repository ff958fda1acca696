// The provider rules of a sale's NFS-e: the city of São Paulo or the national system.

import { NFSE_TEXTS as T } from "./texts";
import type { NfsePreview, ServiceInvoice } from "./types";

export const SAO_PAULO = "sao_paulo";
const NFSE_CONSULTATION_URL_PRODUCTION = "https://www.nfse.gov.br/consultapublica";
const NFSE_CONSULTATION_URL_RESTRICTED = "https://www.producaorestrita.nfse.gov.br/consultapublica";
const CITY_PRINT_URL = "https://nfe.prefeitura.sp.gov.br/contribuinte/notaprint.aspx";

export const nfseProviderLabel = (provider: string | null | undefined) => (provider === SAO_PAULO ? "Prefeitura" : "SEFIN");

export const nfseConsultationUrl = (environment: number | null | undefined) =>
  environment === 2 ? NFSE_CONSULTATION_URL_RESTRICTED : NFSE_CONSULTATION_URL_PRODUCTION;

export function cityNfsePrintUrl(ccm: string | null | undefined, invoice: Pick<ServiceInvoice, "nfseNumber" | "verificationCode">): string | null {
  const digits = (ccm ?? "").replace(/\D/g, "");
  if (!digits || !invoice.nfseNumber || !invoice.verificationCode) return null;
  return CITY_PRINT_URL + "?" + new URLSearchParams({ ccm: digits, nf: invoice.nfseNumber, cod: invoice.verificationCode }).toString();
}

export function nfseOutcome(invoice: Pick<ServiceInvoice, "status" | "provider">): { text: string; ok: boolean } {
  if (invoice.status === "autorizada") return { text: T.authorized, ok: true };
  if (invoice.status === "rejeitada") return { text: T.rejected, ok: false };
  return { text: T.noAnswer(nfseProviderLabel(invoice.provider)), ok: false };
}

export interface NfseState {
  invoice: ServiceInvoice | null;
  preview: NfsePreview | null;
  refusal: string | null;
  nfseEnabled: boolean;
  pdfRefused: boolean;
  ccm: string | null;
}

export const isSaoPaulo = (state: Pick<NfseState, "invoice" | "preview">) => (state.invoice?.provider ?? state.preview?.provider) === SAO_PAULO;

export function showNfseBlock(state: NfseState): boolean {
  return state.invoice !== null || (state.nfseEnabled && (state.preview !== null || state.refusal !== null));
}

export interface NfseOffers {
  emit: boolean;
  resend: boolean;
  sentNote: boolean;
  downloadXml: boolean;
  downloadPdf: boolean;
  cityPrintUrl: string | null;
  printMirror: boolean;
  cancel: boolean;
  consultation: boolean;
}

// Issuing needs the feature; an invoice that exists is shown, downloaded and cancelled whatever it says.
export function nfseOffers(state: NfseState): NfseOffers {
  const { invoice, nfseEnabled } = state;
  const saoPaulo = isSaoPaulo(state);
  const status = invoice?.status;
  return {
    emit: nfseEnabled && (invoice === null ? state.preview !== null : status === "rejeitada" || status === "cancelada"),
    resend: nfseEnabled && (status === "rejeitada" || status === "enviada"),
    sentNote: nfseEnabled && status === "enviada",
    downloadXml: invoice !== null,
    downloadPdf: invoice !== null && Boolean(saoPaulo ? invoice.verificationCode : invoice.nfseKey),
    cityPrintUrl: invoice !== null && saoPaulo ? cityNfsePrintUrl(state.ccm, invoice) : null,
    printMirror: status === "autorizada",
    cancel: status === "autorizada",
    consultation: invoice !== null && !saoPaulo && state.pdfRefused && Boolean(invoice.nfseKey),
  };
}

// Both texts are local year-month-day dates, so the comparison is by the shop's calendar day.
export function competenceError(competence: string, today: string): string | null {
  return competence > today ? T.futureCompetence : null;
}
