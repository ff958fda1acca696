// The state's side of an NFC-e, played by the stand-in: issuing, re-sending, consulting and
// transmitting a contingency one, with the outcome scripted per sale and São Paulo's deadlines
// read from the fiscal clock.

import { createHash } from "node:crypto";
import { HttpError } from "../errors.js";
import { nextNfceNumber, nfceSeriesOf } from "../fiscal/numbering.js";
import { fiscalNow, type FiscalScript, type StubSale } from "./records.js";
import { accessKeyCheckDigit } from "../fiscal/access-key.js";
import type { StubStore } from "../records.js";
import { escapeXmlText } from "../xml-text.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { stores: StubStore[]; sales: StubSale[]; fiscal: FiscalScript };

const STORE_CNPJ = "12345678000195";
export const NFCE_SERIES = 1;
/** The stand-in is test equipment: its NFC-e are homologation ones, without fiscal value. */
export const NFCE_ENVIRONMENT = 2;
const CANCEL_WINDOW_MS = 30 * 60 * 1000;
const CONTINGENCY_DEADLINE_MS = 24 * 60 * 60 * 1000;

const CANCEL_EXPIRED_MESSAGE = "Prazo de 30 minutos vencido: cancelamento só pelo SIPET da SEFAZ-SP";
const LATE_CONTINGENCY_REASON = "Rejeição 704: NFC-e em contingência transmitida depois do prazo de 24 horas";
const DEFAULT_REJECTION_REASON = "Rejeição 778: NCM inexistente informado em um item";
export const SALE_CANCELLED_MESSAGE = "Esta venda já foi cancelada.";

const QR_BASE = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode";

export function accessKey(number: number, emissionType: 1 | 9, at: number, series: number = NFCE_SERIES): string {
  const date = new Date(at);
  const yymm = String(date.getUTCFullYear() % 100).padStart(2, "0") + String(date.getUTCMonth() + 1).padStart(2, "0");
  const code = String((number * 7919) % 100_000_000).padStart(8, "0");
  const body = "35" + yymm + STORE_CNPJ + "65" + String(series).padStart(3, "0") + String(number).padStart(9, "0") + emissionType + code;
  return body + accessKeyCheckDigit(body);
}

function qrCode(key: string, contingency: boolean, total: number, at: number): string {
  const digest = createHash("sha1").update(key).digest("hex").toUpperCase();
  const fields = contingency ? [key, 2, NFCE_ENVIRONMENT, 1, new Date(at).getUTCDate(), total.toFixed(2), digest] : [key, 2, NFCE_ENVIRONMENT, 1, digest];
  return QR_BASE + "?p=" + fields.join("|");
}

function protocolFor(sale: StubSale): string {
  return "1352" + String(sale.nfceNumber ?? 0).padStart(11, "0");
}

/**
 * Sends the sale's NFC-e (or asks about it) and writes the answer into the sale. An authorised NFC-e
 * is only consulted; a contingency one is transmitted, and refused once its 24 hours have passed.
 * A new note takes the next number of the store's saved series.
 */
export function sendNfce(sale: StubSale, state: Pick<State, "sales" | "stores" | "fiscal">): void {
  const script = state.fiscal;
  if (sale.status === "cancelada") throw new HttpError(409, SALE_CANCELLED_MESSAGE);
  if (sale.status === "autorizada" && sale.nfceProtocol !== null) return;
  const now = fiscalNow(script);
  const at = new Date(now).toISOString();
  const outcome = script.outcomes.get(sale.id) ?? script.defaultOutcome;

  if (sale.nfceNumber === null) {
    const series = nfceSeriesOf(state.stores.find((store) => store.id === sale.storeId)?.company);
    sale.nfceNumber = nextNfceNumber(state.sales, sale.storeId, series);
    sale.nfceSeries = series;
    sale.nfceEnvironment = NFCE_ENVIRONMENT;
    sale.nfceEmissionType = outcome === "contingency" ? 9 : 1;
    sale.nfceKey = accessKey(sale.nfceNumber, sale.nfceEmissionType, now, series);
    sale.nfceQrCode = qrCode(sale.nfceKey, sale.nfceEmissionType === 9, sale.total, now);
    if (sale.nfceEmissionType === 9) sale.nfceContingencyAt = at;
  }

  const contingencyLate =
    sale.nfceEmissionType === 9 && sale.nfceContingencyAt !== null && now - Date.parse(sale.nfceContingencyAt) > CONTINGENCY_DEADLINE_MS;
  if (contingencyLate && outcome !== "contingency") {
    reject(sale, "704", LATE_CONTINGENCY_REASON);
    return;
  }

  switch (outcome) {
    case "authorized":
      sale.status = "autorizada";
      sale.nfceProtocol = protocolFor(sale);
      sale.nfceAuthorizedAt = at;
      sale.nfceStatusCode = "100";
      sale.nfceStatusMessage = "Autorizado o uso da NF-e";
      sale.rejectionReason = null;
      return;
    case "pending":
      sale.status = "pendente";
      sale.nfceStatusCode = "105";
      sale.nfceStatusMessage = "Lote em processamento";
      sale.rejectionReason = null;
      return;
    case "contingency":
      // The state cannot be reached: an NFC-e already issued normally stays pending, a new or
      // contingency one stays (or becomes) an offline contingency NFC-e.
      if (sale.nfceEmissionType === 9) {
        sale.status = "contingencia";
        sale.nfceContingencyAt ??= at;
        sale.nfceStatusCode = null;
        sale.nfceStatusMessage = null;
      } else {
        sale.status = "pendente";
        sale.nfceStatusCode = null;
        sale.nfceStatusMessage = "Sem resposta da SEFAZ";
      }
      return;
    case "rejected":
      reject(sale, "778", script.rejectionReason ?? DEFAULT_REJECTION_REASON);
      return;
  }
}

function reject(sale: StubSale, code: string, reason: string): void {
  sale.status = "rejeitada";
  sale.nfceProtocol = null;
  sale.nfceAuthorizedAt = null;
  sale.nfceStatusCode = code;
  sale.nfceStatusMessage = reason;
  sale.rejectionReason = reason;
}

/** Cancels an authorised NFC-e within its 30 minutes. */
export function cancelNfce(sale: StubSale, script: FiscalScript): void {
  if (sale.status === "cancelada") throw new HttpError(409, SALE_CANCELLED_MESSAGE);
  if (sale.status !== "autorizada" || sale.nfceProtocol === null || sale.nfceAuthorizedAt === null) {
    throw new HttpError(422, "Esta venda não tem NFC-e autorizada para cancelar.");
  }
  if (fiscalNow(script) - Date.parse(sale.nfceAuthorizedAt) >= CANCEL_WINDOW_MS) throw new HttpError(422, CANCEL_EXPIRED_MESSAGE);
  sale.status = "cancelada";
  sale.cancelledAt = new Date(fiscalNow(script)).toISOString();
  sale.nfceStatusCode = "135";
  sale.nfceStatusMessage = "Evento registrado e vinculado a NFC-e";
}

export function nfceXml(sale: StubSale): string {
  const cancelled = sale.status === "cancelada" ? `<cancelamento><cStat>135</cStat></cancelamento>` : "";
  const items = sale.items
    .map((item, index) => `<det nItem="${index + 1}"><prod><cProd>${escapeXmlText(item.productId)}</cProd><xProd>${escapeXmlText(item.productName)}</xProd><qCom>${item.quantity}</qCom><vUnCom>${item.unitPrice.toFixed(2)}</vUnCom></prod></det>`)
    .join("");
  return (
    `<?xml version="1.0" encoding="UTF-8"?>` +
    `<nfeProc versao="4.00"><NFe><infNFe Id="NFe${sale.nfceKey}"><ide><mod>65</mod><serie>${sale.nfceSeries}</serie><nNF>${sale.nfceNumber}</nNF>` +
    `<tpEmis>${sale.nfceEmissionType}</tpEmis><tpAmb>${sale.nfceEnvironment}</tpAmb></ide>${items}<total><vNF>${sale.total.toFixed(2)}</vNF></total></infNFe></NFe>` +
    `<protNFe><infProt><chNFe>${sale.nfceKey}</chNFe><nProt>${sale.nfceProtocol ?? ""}</nProt></infProt></protNFe>${cancelled}</nfeProc>`
  );
}
