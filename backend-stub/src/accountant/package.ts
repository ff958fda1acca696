// What a month's accountant package holds: the store's NFC-e and NFS-e of the month (authorised
// and cancelled, with their XML), the cancellation events, a summary spreadsheet of the invoices
// and, when the month was closed in finance, the month's closing. Invoices still pending appear
// in the summary without XML.

import { catchUpFinance } from "../finance/catch-up.js";
import { monthClosing } from "../finance/closing.js";
import { reais } from "../finance/money.js";
import { shopToday } from "../shop-day.js";
import { zipArchive, type ZipEntry } from "./zip.js";
import { escapeXmlText } from "../xml-text.js";
import type { StubStore } from "../records.js";
import type { StubSale } from "../sales/records.js";
import type { StubServiceInvoice } from "../sales/nfse.js";
import type { FinanceState } from "../finance/records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { stores: StubStore[]; sales: StubSale[]; serviceInvoices: StubServiceInvoice[]; finance: FinanceState };

export type ClosingExclusion = "finance_disabled" | "period_not_closed" | null;

export interface PackageCounts {
  nfceAuthorized: number;
  nfceCancelled: number;
  nfseAuthorized: number;
  nfseCancelled: number;
  events: number;
  closingIncluded: boolean;
}

export interface PendingDocument {
  kind: string;
  number: number | string;
  series: number | string | null;
  issuedAt: string;
  amount: number;
}

interface MonthDocument {
  kind: "NFC-e" | "NFS-e";
  number: number | string;
  series: number | string | null;
  issuedAt: string;
  amount: number;
  key: string | null;
  state: "authorized" | "cancelled" | "pending";
}

const MONTH_NAMES = ["Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"];

export function monthLabel(month: string): string {
  const [year, number] = month.split("-").map(Number) as [number, number];
  return `${MONTH_NAMES[number - 1]} de ${year}`;
}

const inMonth = (instant: string, month: string) => shopToday(new Date(instant)).slice(0, 7) === month;

function monthDocuments(state: State, storeId: string, month: string): MonthDocument[] {
  const nfce = state.sales
    .filter((sale) => sale.storeId === storeId && sale.nfceNumber !== null && inMonth(sale.date, month))
    .flatMap((sale): MonthDocument[] => {
      const documentState = sale.status === "autorizada" ? "authorized" : sale.status === "cancelada" ? "cancelled" : sale.status === "pendente" || sale.status === "contingencia" ? "pending" : null;
      if (documentState === null) return [];
      return [{ kind: "NFC-e", number: sale.nfceNumber!, series: sale.nfceSeries, issuedAt: sale.date, amount: sale.total, key: sale.nfceKey, state: documentState }];
    });
  const nfse = state.serviceInvoices
    .filter((invoice) => invoice.storeId === storeId && inMonth(invoice.issuedAt ?? invoice.competence, month))
    .flatMap((invoice): MonthDocument[] => {
      const documentState = invoice.status === "autorizada" ? "authorized" : invoice.status === "cancelada" ? "cancelled" : invoice.status === "enviada" ? "pending" : null;
      if (documentState === null) return [];
      return [{ kind: "NFS-e", number: invoice.nfseNumber ?? invoice.number, series: invoice.series, issuedAt: invoice.issuedAt ?? invoice.competence, amount: invoice.amount, key: invoice.nfseKey, state: documentState }];
    });
  return [...nfce, ...nfse].sort((a, b) => a.issuedAt.localeCompare(b.issuedAt));
}

function financeOff(state: State, storeId: string): boolean {
  const flag = state.stores.find((store) => store.id === storeId)?.features?.find((feature) => feature.featureKey === "finance");
  return flag !== undefined && !flag.enabled;
}

export function closingExclusion(state: State, storeId: string, month: string): ClosingExclusion {
  if (financeOff(state, storeId)) return "finance_disabled";
  const closed = state.finance.closedMonths.some((closing) => closing.storeId === storeId && closing.month === month);
  return closed ? null : "period_not_closed";
}

export function packageCounts(state: State, storeId: string, month: string): PackageCounts {
  const documents = monthDocuments(state, storeId, month);
  const count = (kind: MonthDocument["kind"], documentState: MonthDocument["state"]) => documents.filter((document) => document.kind === kind && document.state === documentState).length;
  const nfceCancelled = count("NFC-e", "cancelled");
  const nfseCancelled = count("NFS-e", "cancelled");
  return {
    nfceAuthorized: count("NFC-e", "authorized"),
    nfceCancelled,
    nfseAuthorized: count("NFS-e", "authorized"),
    nfseCancelled,
    events: nfceCancelled + nfseCancelled,
    closingIncluded: closingExclusion(state, storeId, month) === null,
  };
}

export function pendingDocuments(state: State, storeId: string, month: string): PendingDocument[] {
  return monthDocuments(state, storeId, month)
    .filter((document) => document.state === "pending")
    .map(({ kind, number, series, issuedAt, amount }) => ({ kind, number, series, issuedAt, amount }));
}

const csvCell = (text: string) => (/[;"\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text);
const csvMoney = (amount: number) => amount.toFixed(2).replace(".", ",");
const STATE_WORDS = { authorized: "autorizada", cancelled: "cancelada", pending: "pendente" } as const;

export function packageFileName(month: string): string {
  return `pacote-contador-${month}.zip`;
}

export function packageArchive(state: State, storeId: string, month: string): Buffer {
  const documents = monthDocuments(state, storeId, month);
  const entries: ZipEntry[] = documents
    .filter((document) => document.state !== "pending")
    .map((document) => ({
      name: `${document.kind === "NFC-e" ? "nfce" : "nfse"}/${document.state === "authorized" ? "autorizadas" : "canceladas"}/${document.key ?? document.number}.xml`,
      content: `<?xml version="1.0" encoding="UTF-8"?>\n<documento tipo="${document.kind}" numero="${escapeXmlText(String(document.number))}" situacao="${STATE_WORDS[document.state]}"/>\n`,
    }));
  const summary = ["Tipo;Número;Série;Emitida em;Valor;Situação", ...documents.map((document) => [document.kind, String(document.number), String(document.series ?? ""), document.issuedAt, csvMoney(document.amount), STATE_WORDS[document.state]].map(csvCell).join(";"))];
  entries.push({ name: "resumo-notas.csv", content: "\uFEFF" + summary.join("\r\n") });
  if (closingExclusion(state, storeId, month) === null) {
    // The closing reads the same books as the finance pages, brought up to date first.
    catchUpFinance(state, storeId);
    const rows = monthClosing({ finance: state.finance, storeId }, month);
    const lines = ["Grupo;Categoria;Total;Com nota fiscal;Sem nota fiscal", ...rows.map((row) => [row.group === "in" ? "Entradas" : "Saídas", csvCell(row.categoryName), csvMoney(reais(row.total)), csvMoney(reais(row.withInvoice)), csvMoney(reais(row.withoutInvoice))].join(";"))];
    entries.push({ name: `fechamento-${month}.csv`, content: "\uFEFF" + lines.join("\r\n") });
  }
  return zipArchive(entries);
}
