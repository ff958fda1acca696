// The two parts of a Bling order or proposal. From an order or a proposal each item's price is
// multiplied by the percentage that goes on the NF (halves up, to the centavo) and freight goes
// whole on the NF, the IPI left to the NF itself; from an order with its NF already authorised the
// NF's own figures count, IPI included. The balance is the rest.

import { HttpError } from "../errors.js";
import { blingNumber, findSale, orderInvoices } from "../erp/lookups.js";
import { invoiceTotalCents, productsCents, type ErpInvoice, type ErpSale, type ErpState } from "../erp/records.js";
import { lineIssues, priceIssues, type ErpIssue } from "../erp/reconciliation.js";
import type { Body } from "../fields.js";
import type { TwoPartSource, TwoPartState } from "./records.js";
import { balanceChargedElsewhere, balanceChargedMessage, NF_PART_CHARGED_MESSAGE, nfPartChargedElsewhere } from "./charged-elsewhere.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { erp: ErpState; twoPart: TwoPartState };

const TWO_PART_SOURCES: readonly TwoPartSource[] = ["pedido", "proposta", "nota"];
export const UNRESOLVED_ISSUES_MESSAGE = "Resolva as divergências em vermelho no Bling antes de salvar e cobrar.";

export interface TwoPartFigures {
  source: TwoPartSource;
  sale: ErpSale;
  factorPercent: number | null;
  invoiceNumber: string | null;
  lines: { code: string; quantity: number; unitPriceCents: number; nfUnitPriceCents: number; nfTotalCents: number }[];
  orderTotalCents: number;
  nfPartCents: number;
  ipiCents: number | null;
  /** What other calculations and the reconciliation already charged of the sale's balance. */
  balanceChargedBeforeCents: number;
  balanceCents: number;
  issues: ErpIssue[];
  nfDueDates: { dueDate: string; amountCents: number }[] | undefined;
}

/** A percentage above 0 and at most 100 with up to 2 decimals, as hundredths of a percent. */
function factorHundredths(value: unknown): number {
  if (typeof value !== "number" || !Number.isFinite(value) || !/^\d+(\.\d{1,2})?$/.test(String(value)) || value <= 0 || value > 100) {
    throw new HttpError(422, "A porcentagem que vai na nota deve ser maior que 0 e no máximo 100, com até 2 casas decimais.");
  }
  return Math.round(value * 100);
}

const shareOf = (cents: number, hundredths: number) => Number((2n * BigInt(cents) * BigInt(hundredths) + 10_000n) / 20_000n);

function byFactor(ctx: RequestOf<State>, source: "pedido" | "proposta", sale: ErpSale, factor: unknown): Omit<TwoPartFigures, "source" | "sale"> {
  const hundredths = factorHundredths(factor);
  const lines = sale.lines.map((line) => {
    const nfUnitPriceCents = shareOf(line.unitPriceCents, hundredths);
    return { code: line.code, quantity: line.quantity, unitPriceCents: line.unitPriceCents, nfUnitPriceCents, nfTotalCents: nfUnitPriceCents * line.quantity };
  });
  const orderTotalCents = productsCents(sale.lines) + sale.freightCents;
  const nfPartCents = lines.reduce((sum, line) => sum + line.nfTotalCents, 0) + sale.freightCents;
  const invoiced = source === "pedido" ? orderInvoices(ctx, sale.number).find((invoice) => invoice.status === "authorized") : undefined;
  const issues: ErpIssue[] = invoiced
    ? [{ code: "has_invoice", severity: "warning", message: `O pedido já tem a NF ${invoiced.number}: calcule por "Pedido com a nota já emitida" para usar os valores dela.` }]
    : [];
  return { factorPercent: hundredths / 100, invoiceNumber: invoiced?.number ?? null, lines, orderTotalCents, nfPartCents, ipiCents: null, balanceChargedBeforeCents: 0, balanceCents: orderTotalCents - nfPartCents, issues, nfDueDates: undefined };
}

function byInvoice(ctx: RequestOf<State>, sale: ErpSale): Omit<TwoPartFigures, "source" | "sale"> {
  const koval: ErpInvoice[] = orderInvoices(ctx, sale.number).filter((invoice) => invoice.status === "authorized");
  if (koval.length === 0) throw new HttpError(422, `O pedido ${sale.number} não tem NF autorizada no Bling.`);
  const nfLines = koval.flatMap((invoice) => invoice.lines);
  const lines = sale.lines.map((line) => {
    const invoiced = nfLines.filter((nfLine) => nfLine.code === line.code);
    return {
      code: line.code, quantity: line.quantity, unitPriceCents: line.unitPriceCents,
      nfUnitPriceCents: invoiced[0]?.unitPriceCents ?? 0,
      nfTotalCents: invoiced.reduce((sum, nfLine) => sum + nfLine.quantity * nfLine.unitPriceCents, 0),
    };
  });
  const ipiCents = koval.reduce((sum, invoice) => sum + invoice.ipiCents, 0);
  const orderTotalCents = productsCents(sale.lines) + sale.freightCents;
  const nfPartCents = koval.reduce((sum, invoice) => sum + invoiceTotalCents(invoice), 0);
  const issues = [...lineIssues(sale, koval), ...koval.flatMap((invoice) => priceIssues(sale, invoice))];
  const balanceCents = orderTotalCents + ipiCents - nfPartCents;
  if (balanceCents < 0) issues.push({ code: "negative_balance", severity: "blocking", message: "A nota passa do total do pedido." });
  return {
    factorPercent: null, invoiceNumber: koval.map((invoice) => invoice.number).join(", "), lines, orderTotalCents, nfPartCents, ipiCents, balanceChargedBeforeCents: 0, balanceCents, issues,
    nfDueDates: koval.flatMap((invoice) => invoice.duplicatas).sort((a, b) => a.dueDate.localeCompare(b.dueDate)),
  };
}

export function simulateTwoPart(ctx: RequestOf<State>, body: Body): TwoPartFigures {
  const source = body.source as TwoPartSource;
  if (!TWO_PART_SOURCES.includes(source)) throw new HttpError(422, "Origem inválida: use pedido, proposta ou nota.");
  const number = blingNumber(typeof body.number === "string" ? body.number : undefined, source === "proposta" ? "Número da proposta" : "Número do pedido");
  if (source === "nota") {
    if (body.factorPercent !== undefined) throw new HttpError(422, "Com a nota emitida os valores vêm da nota: não envie a porcentagem.");
    const sale = findSale(ctx, "pedido", number);
    return lessChargedElsewhere(ctx, { source, sale, ...byInvoice(ctx, sale) });
  }
  const sale = findSale(ctx, source, number);
  return lessChargedElsewhere(ctx, { source, sale, ...byFactor(ctx, source, sale, body.factorPercent) });
}

// The balance is what is left of the sale once the NF part and whatever was charged of the
// balance before (another calculation, the reconciliation) are taken out, as the reconciliation
// counts it too.
function lessChargedElsewhere(ctx: RequestOf<State>, figures: TwoPartFigures): TwoPartFigures {
  const chargedCents = balanceChargedElsewhere(ctx, figures.source, figures.sale.number);
  const issues = [...figures.issues];
  if (chargedCents > 0) issues.push({ code: "balance_charged", severity: "warning", message: balanceChargedMessage(chargedCents) });
  if (nfPartChargedElsewhere(ctx, figures.source, figures.sale.number)) issues.push({ code: "nf_part_charged", severity: "warning", message: NF_PART_CHARGED_MESSAGE });
  return { ...figures, issues, balanceChargedBeforeCents: chargedCents, balanceCents: Math.max(0, figures.balanceCents - chargedCents) };
}

/** Saving and charging wait while a divergence other than a price one blocks. */
export const blocksSaving = (issues: readonly ErpIssue[]) => issues.some((issue) => issue.severity === "blocking" && issue.code !== "price_mismatch");
