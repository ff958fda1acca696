// Where each store's next notes are numbered: in the series saved in its company settings, after
// the highest number already given in that series. A new series starts again at 1, and numbers of
// other series never push it on.

import type { StubSale } from "../sales/records.js";
import type { StubServiceInvoice } from "../sales/nfse.js";
import type { CompanySettingsRecord, StubStore } from "../records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { sales: StubSale[]; serviceInvoices: StubServiceInvoice[] };

export function nfceSeriesOf(company: CompanySettingsRecord | undefined): number {
  const series = company?.nfceSeries;
  return typeof series === "number" && Number.isInteger(series) ? series : 1;
}

export function nfseSeriesOf(company: CompanySettingsRecord | undefined): string {
  const series = company?.nfseSeries;
  return typeof series === "string" && series !== "" ? series : "1";
}

export function nextNfceNumber(sales: readonly StubSale[], storeId: string, series: number): number {
  return Math.max(0, ...sales.filter((sale) => sale.storeId === storeId && sale.nfceSeries === series).map((sale) => sale.nfceNumber ?? 0)) + 1;
}

export function nextNfseNumber(invoices: readonly StubServiceInvoice[], storeId: string, series: string): number {
  return Math.max(0, ...invoices.filter((invoice) => invoice.storeId === storeId && invoice.series === series).map((invoice) => invoice.number)) + 1;
}

/** The read-only numbering fields of the company settings, as they stand now. */
export function numberingOf(state: State, store: StubStore) {
  return {
    nfceNumber: nextNfceNumber(state.sales, store.id, nfceSeriesOf(store.company)),
    nfseNextNumber: nextNfseNumber(state.serviceInvoices, store.id, nfseSeriesOf(store.company)),
  };
}
