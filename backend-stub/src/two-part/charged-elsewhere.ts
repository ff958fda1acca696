// A sale's two parts are charged once, whichever screen charges them: the balance of an order by
// one of its calculations or by the reconciliation's complementary charge, the NF part by one of
// its calculations. A calculation counts what the others charged before it; a charge checks that
// nothing was charged since.

import { HttpError } from "../errors.js";
import type { StubTwoPartCalculation, TwoPartSource, TwoPartState } from "./records.js";
import type { ErpState } from "../erp/records.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { erp: ErpState; twoPart: TwoPartState };

/** Orders are one sale whether calculated by percentage or from their NF; a proposal is another. */
const saleKind = (source: TwoPartSource) => (source === "proposta" ? "proposta" : "pedido");

function sameSale(ctx: RequestOf<State>, source: TwoPartSource, number: string, exceptId: string | null) {
  return ctx.state.twoPart.calculations.filter(
    (calculation) => calculation.storeId === ctx.store?.id && calculation.id !== exceptId && saleKind(calculation.source) === saleKind(source) && calculation.sourceNumber === number,
  );
}

/** The sale's balance already charged elsewhere, in centavos: other calculations and, for an order, the reconciliation's charge. */
export function balanceChargedElsewhere(ctx: RequestOf<State>, source: TwoPartSource, number: string, exceptId: string | null = null): number {
  const byCalculations = sameSale(ctx, source, number, exceptId)
    .filter((calculation) => calculation.balanceStatus !== "a_cobrar")
    .reduce((sum, calculation) => sum + calculation.balanceCents, 0);
  const byReconciliation = saleKind(source) === "proposta"
    ? 0
    : ctx.state.erp.complementaryCharges
        .filter((charge) => charge.storeId === ctx.store?.id && charge.orderNumber === number && charge.status !== "cancelada")
        .reduce((sum, charge) => sum + charge.amountCents, 0);
  return byCalculations + byReconciliation;
}

/** Another calculation of the same sale whose NF part was charged. */
export function nfPartChargedElsewhere(ctx: RequestOf<State>, source: TwoPartSource, number: string, exceptId: string | null = null): StubTwoPartCalculation | undefined {
  return sameSale(ctx, source, number, exceptId).find((calculation) => calculation.nfStatus !== "a_cobrar");
}

const brl = new Intl.NumberFormat("pt-BR", { style: "currency", currency: "BRL" });
const money = (cents: number) => brl.format(cents / 100).replace(/\s/g, " ");

export const balanceChargedMessage = (cents: number) =>
  `Já foram cobrados ${money(cents)} do saldo desta venda (outro cálculo ou a conciliação com a NF): o saldo aqui já os desconta.`;
export const NF_PART_CHARGED_MESSAGE = "A parte da NF desta venda já foi cobrada em outro cálculo.";
const CHARGED_SINCE_MESSAGE = "O saldo desta venda foi cobrado em outra cobrança depois deste cálculo. Faça um cálculo novo.";

/** Refuses a charge of a part that another calculation or the reconciliation charged meanwhile. */
export function checkNotChargedElsewhere(ctx: RequestOf<State>, calculation: StubTwoPartCalculation, part: "nf" | "saldo"): void {
  if (part === "nf") {
    if (nfPartChargedElsewhere(ctx, calculation.source, calculation.sourceNumber, calculation.id)) throw new HttpError(409, NF_PART_CHARGED_MESSAGE);
    return;
  }
  if (balanceChargedElsewhere(ctx, calculation.source, calculation.sourceNumber, calculation.id) !== calculation.balanceChargedBeforeCents) {
    throw new HttpError(409, CHARGED_SINCE_MESSAGE);
  }
}
