// The account of an order's balance once its NFs are deducted: commercial total = the order's
// products + its freight and other expenses + the IPI shown on its authorised NFs; balance =
// commercial total − those NFs' totals − what was charged before. Freight goes whole on the NF, so
// it is in the NFs' totals and must be in the commercial total too: the balance is the same one
// the two-part calculation gives. The divergences between order and NFs come with it.

import { orderInvoices, findSale } from "./lookups.js";
import { invoiceTotalCents, productsCents, type ErpInvoice, type ErpSale, type ErpState } from "./records.js";
import type { TwoPartState } from "../two-part/records.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { erp: ErpState; twoPart: TwoPartState };

export interface ErpIssue {
  code: string;
  severity: "blocking" | "warning";
  message: string;
}

const STATUS_WORDS: Record<ErpInvoice["status"], string> = { authorized: "autorizada", cancelled: "cancelada", rejected: "rejeitada", denied: "denegada", pending: "pendente" };

const reais = (cents: number) => cents / 100;

/**
 * The NF is expected at one fraction of the order's prices (the share that goes on the NF). A line
 * whose NF price is more than a centavo away from its order price times that fraction is a price
 * divergence. Computed in integers: nf × basis against order × invoiced.
 */
export function priceIssues(order: ErpSale, invoice: ErpInvoice): ErpIssue[] {
  const orderPrice = new Map(order.lines.map((line) => [line.code, line.unitPriceCents]));
  const known = invoice.lines.filter((line) => orderPrice.has(line.code));
  const invoiced = BigInt(known.reduce((sum, line) => sum + line.quantity * line.unitPriceCents, 0));
  const basis = BigInt(known.reduce((sum, line) => sum + line.quantity * orderPrice.get(line.code)!, 0));
  if (basis === 0n) return [];
  return known.flatMap((line) => {
    const gap = BigInt(line.unitPriceCents) * basis - BigInt(orderPrice.get(line.code)!) * invoiced;
    return (gap < 0n ? -gap : gap) > basis
      ? [{ code: "price_mismatch", severity: "blocking" as const, message: `Na NF ${invoice.number}, o preço de ${line.code} não segue a mesma proporção dos outros itens do pedido.` }]
      : [];
  });
}

export function lineIssues(order: ErpSale, koval: readonly ErpInvoice[]): ErpIssue[] {
  const ordered = new Map(order.lines.map((line) => [line.code, line.quantity]));
  const invoicedQuantity = new Map<string, number>();
  const issues: ErpIssue[] = [];
  for (const invoice of koval) {
    for (const line of invoice.lines) {
      if (!ordered.has(line.code)) issues.push({ code: "item_not_on_order", severity: "blocking", message: `A NF ${invoice.number} tem o item ${line.code}, que não está no pedido.` });
      else invoicedQuantity.set(line.code, (invoicedQuantity.get(line.code) ?? 0) + line.quantity);
    }
  }
  for (const [code, quantity] of invoicedQuantity) {
    const wanted = ordered.get(code)!;
    if (quantity > wanted) issues.push({ code: "quantity_over", severity: "blocking", message: `As notas faturam ${quantity} de ${code}; o pedido tem ${wanted}.` });
  }
  return issues;
}

/** What the order's two-part calculations charged of their balance. */
function balanceChargedBefore(ctx: RequestOf<State>, orderNumber: string): number {
  return ctx.state.twoPart.calculations
    .filter((calculation) => calculation.storeId === ctx.store?.id && calculation.source !== "proposta" && calculation.sourceNumber === orderNumber && calculation.balanceStatus !== "a_cobrar")
    .reduce((sum, calculation) => sum + calculation.balanceCents, 0);
}

function activeComplementaryCharge(ctx: RequestOf<State>, orderNumber: string) {
  return ctx.state.erp.complementaryCharges.find((charge) => charge.storeId === ctx.store?.id && charge.orderNumber === orderNumber && charge.status !== "cancelada") ?? null;
}

export function reconcileOrder(ctx: RequestOf<State>, orderNumber: string) {
  const order = findSale(ctx, "pedido", orderNumber);
  const invoices = orderInvoices(ctx, orderNumber);
  const koval = invoices.filter((invoice) => invoice.status === "authorized");
  const orderProductsCents = productsCents(order.lines);
  const ipiCents = koval.reduce((sum, invoice) => sum + invoice.ipiCents, 0);
  const commercialCents = orderProductsCents + order.freightCents + ipiCents;
  const kovalCents = koval.reduce((sum, invoice) => sum + invoiceTotalCents(invoice), 0);
  const alreadyCents = balanceChargedBefore(ctx, orderNumber);
  const balanceCents = commercialCents - kovalCents - alreadyCents;

  const issues: ErpIssue[] = [...lineIssues(order, koval), ...koval.flatMap((invoice) => priceIssues(order, invoice))];
  if (balanceCents < 0) issues.push({ code: "negative_balance", severity: "blocking", message: "As notas e as cobranças anteriores passam do total comercial do pedido." });
  if (koval.length === 0) issues.push({ code: "no_invoice", severity: "warning", message: "O pedido não tem NF autorizada no Bling." });
  for (const invoice of invoices.filter((candidate) => candidate.status !== "authorized")) {
    issues.push({ code: `invoice_${invoice.status}`, severity: "warning", message: `A NF ${invoice.number} está ${STATUS_WORDS[invoice.status]} e não entra na conta.` });
  }
  const charge = activeComplementaryCharge(ctx, orderNumber);
  return {
    order: { number: order.number },
    orderDate: order.date,
    customer: { name: order.customer.name, document: order.customer.document },
    summary: {
      orderProductsTotal: reais(orderProductsCents),
      orderFreight: reais(order.freightCents),
      invoicesIpi: reais(ipiCents),
      commercialTotal: reais(commercialCents),
      kovalAmount: reais(kovalCents),
      alreadyCharged: reais(alreadyCents),
      tamoroBalance: reais(balanceCents),
      issues,
      requiresAccountingSignOff: issues.some((issue) => issue.code === "price_mismatch"),
    },
    installments: koval
      .flatMap((invoice) => invoice.duplicatas)
      .sort((a, b) => a.dueDate.localeCompare(b.dueDate))
      .map((duplicata) => ({ dueDate: duplicata.dueDate, amount: reais(duplicata.amountCents) })),
    invoices: invoices.map((invoice) => ({
      number: invoice.number,
      series: invoice.series,
      status: invoice.status,
      productsTotal: reais(productsCents(invoice.lines)),
      ipi: reais(invoice.ipiCents),
      total: reais(invoiceTotalCents(invoice)),
    })),
    activeCharge: charge ? { amount: reais(charge.amountCents), fiscalDocument: charge.fiscalDocument, confirmedAt: charge.confirmedAt } : null,
  };
}

