// The service invoice (NFS-e) of a sale, played by the stand-in for both providers: the city of
// São Paulo (RPS with an NFS-e number and a verification code) and the national system (an access key).

import { createHash } from "node:crypto";
import type { CompanySettingsRecord, Product } from "../records.js";
import type { StubSale } from "./records.js";
import { escapeXmlText } from "../xml-text.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { products: Product[] };

export type ServiceInvoiceStatus = "rascunho" | "enviada" | "autorizada" | "rejeitada" | "cancelada";
export type NfseProvider = "sao_paulo" | "nacional";

interface NfseMessage {
  codigo: string;
  descricao: string;
  alerta: boolean;
}

export interface StubServiceInvoice {
  id: string;
  storeId: string;
  saleId: string;
  status: ServiceInvoiceStatus;
  provider: NfseProvider;
  environment: 1 | 2;
  number: number;
  series: string;
  nfseNumber: string | null;
  nfseKey: string | null;
  verificationCode: string | null;
  issuedAt: string | null;
  competence: string;
  authorizedAt: string | null;
  cancelledAt: string | null;
  description: string;
  amount: number;
  issRate: number | null;
  issAmount: number;
  issWithheld: boolean;
  serviceCode: string | null;
  errors: NfseMessage[];
}

export const NO_SERVICE_LINE_MESSAGE = "Esta venda não tem linha de serviço: não há NFS-e a emitir.";
export const OPEN_INVOICE_MESSAGE = "Já existe nota aberta para esta venda";
/** Invoices that still stand for the sale: a new one is refused while one of these exists. */
export const OPEN_STATUSES: readonly ServiceInvoiceStatus[] = ["rascunho", "enviada", "autorizada"];

const cents = (amount: number) => Math.round(amount * 100);

export function serviceLines(state: State, sale: StubSale) {
  return sale.items
    .filter((item) => state.products.find((product) => product.id === item.productId)?.type === "service")
    .map((item) => ({ name: item.productName, quantity: item.quantity, unitPrice: item.unitPrice, total: cents(item.quantity * item.unitPrice) / 100 }));
}

export function providerOf(company: CompanySettingsRecord | undefined): NfseProvider {
  return company?.nfseProvider === "sao_paulo" ? "sao_paulo" : "nacional";
}

export function serviceCodeOf(company: CompanySettingsRecord | undefined, provider: NfseProvider): string | null {
  const code = provider === "sao_paulo" ? company?.nfseMunicipalServiceCode : company?.nfseDefaultServiceCode;
  return typeof code === "string" && code !== "" ? code : null;
}

export function issRateOf(company: CompanySettingsRecord | undefined): number | null {
  return typeof company?.taxRate === "number" ? company.taxRate : null;
}

export const issAmountOf = (amount: number, rate: number | null) => (rate === null ? 0 : Math.round(cents(amount) * rate) / 10_000);

/** The national access key: 50 digits, drawn from the invoice's identity. */
function nationalKey(invoice: Pick<StubServiceInvoice, "id" | "number">): string {
  const digits = BigInt("0x" + createHash("sha256").update(invoice.id).digest("hex")).toString().slice(0, 36);
  return "3550308" + String(invoice.number).padStart(7, "0") + digits;
}

const verificationCodeOf = (invoice: Pick<StubServiceInvoice, "id">) => createHash("sha1").update(invoice.id).digest("hex").slice(0, 8).toUpperCase();

/** The provider's answer: the stand-in authorises every invoice it is sent. */
export function authorise(invoice: StubServiceInvoice, at: string): void {
  invoice.status = "autorizada";
  invoice.issuedAt ??= at;
  invoice.authorizedAt = at;
  invoice.errors = [];
  invoice.nfseNumber ??= String(invoice.number);
  if (invoice.provider === "sao_paulo") invoice.verificationCode ??= verificationCodeOf(invoice);
  else invoice.nfseKey ??= nationalKey(invoice);
}

export function nfseXml(invoice: StubServiceInvoice): string {
  return (
    `<?xml version="1.0" encoding="UTF-8"?><NFSe><infNFSe Id="${invoice.nfseKey ?? invoice.id}"><nNFSe>${invoice.nfseNumber ?? ""}</nNFSe>` +
    `<dCompet>${invoice.competence}</dCompet><xDescServ>${escapeXmlText(invoice.description)}</xDescServ><vServ>${invoice.amount.toFixed(2)}</vServ>` +
    `<situacao>${invoice.status}</situacao></infNFSe></NFSe>`
  );
}

export function toServiceInvoice(invoice: StubServiceInvoice) {
  const { storeId: _storeId, ...record } = invoice;
  return structuredClone(record);
}
