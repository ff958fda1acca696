// Reading the store's Bling: the connection every read needs, and the orders, proposals and NFs.

import { HttpError } from "../errors.js";
import type { BlingConnection, BlingUnit, ErpInvoice, ErpSale, ErpState } from "./records.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { erp: ErpState };

const NOT_CONNECTED_MESSAGE = "O Bling não está conectado. Conecte em Configurações › Integrações.";
export const BLING_UNITS: readonly BlingUnit[] = ["matriz", "filial"];

const storeId = (ctx: RequestOf<State>) => ctx.store?.id ?? "";

export function connectionOf(ctx: RequestOf<State>): BlingConnection | undefined {
  return ctx.state.erp.connections.find((connection) => connection.storeId === storeId(ctx));
}

/** Every read of Bling goes through the store's connection. */
export function requireConnected(ctx: RequestOf<State>): void {
  if (!connectionOf(ctx)?.connected) throw new HttpError(409, NOT_CONNECTED_MESSAGE);
}

/** A number as Bling writes it: digits only. */
export function blingNumber(value: string | undefined, label: string): string {
  if (value === undefined || !/^\d{1,12}$/.test(value)) throw new HttpError(400, `${label} inválido: use só dígitos.`);
  return value.replace(/^0+(?=\d)/, "");
}

export function findSale(ctx: RequestOf<State>, kind: ErpSale["kind"], number: string): ErpSale {
  const found = ctx.state.erp.sales.find((sale) => sale.storeId === storeId(ctx) && sale.kind === kind && sale.number === number);
  if (!found) throw new HttpError(404, kind === "pedido" ? `Pedido ${number} não encontrado no Bling.` : `Proposta ${number} não encontrada no Bling.`);
  return found;
}

export function orderInvoices(ctx: RequestOf<State>, orderNumber: string): ErpInvoice[] {
  return ctx.state.erp.invoices.filter((invoice) => invoice.storeId === storeId(ctx) && invoice.orderNumber === orderNumber);
}

export function invoicesNumbered(ctx: RequestOf<State>, number: string, unit: BlingUnit | null): ErpInvoice[] {
  return ctx.state.erp.invoices.filter((invoice) => invoice.storeId === storeId(ctx) && invoice.number === number && (unit === null || invoice.unit === unit));
}

export function toInvoiceCandidate(invoice: ErpInvoice, ctx: RequestOf<State>) {
  const order = ctx.state.erp.sales.find((sale) => sale.storeId === invoice.storeId && sale.kind === "pedido" && sale.number === invoice.orderNumber);
  const total = invoice.lines.reduce((sum, line) => sum + line.quantity * line.unitPriceCents, 0) + invoice.ipiCents + invoice.freightCents;
  return {
    blingInvoiceId: invoice.blingInvoiceId,
    number: invoice.number,
    series: invoice.series,
    issuer: invoice.issuer,
    issueDate: invoice.issueDate,
    customerName: order?.customer.name ?? "",
    total: total / 100,
  };
}
