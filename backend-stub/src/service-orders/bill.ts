// Billing a service order records a sale of what was realised, without taking the parts from
// stock again: they left when they were consumed.

import { randomUUID } from "node:crypto";
import { HttpError } from "../errors.js";
import { cashSessionOfSale } from "../sales/counter-rules.js";
import { NO_NFCE, type StubSale } from "../sales/records.js";
import { isRealizedLine, realisedTotals, type StubServiceOrder } from "./records.js";
import type { RequestOf } from "../request.js";
import type { StubUser } from "../records.js";
import type { CatalogueState } from "../catalogue/records.js";
import type { CashSessionRecord } from "../cash-register/records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { users: StubUser[]; catalogue: CatalogueState; cashSessions: CashSessionRecord[] };

const BILL_METHODS = ["pix", "dinheiro", "debito", "credito"] as const;
const ALREADY_BILLED_MESSAGE = "Esta OS já foi faturada.";
const NOT_BILLABLE_MESSAGE = "Só é possível faturar uma OS pronta ou entregue.";

const invalid = (message: string) => new HttpError(422, message);

function looseLineMessage(order: StubServiceOrder): string | null {
  const loose = order.items.filter((line) => isRealizedLine(line) && line.productId === null);
  if (loose.length === 0) return null;
  return `Item avulso não vira venda: troque ${loose.map((line) => line.description).join(", ")} por um item do catálogo para faturar.`;
}

export function readBillPayments(body: unknown, order: StubServiceOrder): { method: string; amount: number }[] {
  const payments = (body as { payments?: unknown } | null)?.payments;
  if (!Array.isArray(payments) || payments.length !== 1) throw invalid("Envie um único pagamento com o total da OS.");
  const [payment] = payments as { method?: unknown; amount?: unknown }[];
  if (typeof payment?.method !== "string" || !(BILL_METHODS as readonly string[]).includes(payment.method)) {
    throw invalid("Forma de pagamento inválida: use pix, dinheiro, debito ou credito.");
  }
  const { total } = realisedTotals(order);
  if (typeof payment.amount !== "number" || Math.round(payment.amount * 100) !== Math.round(total * 100)) {
    throw invalid("O pagamento precisa ser do total da OS.");
  }
  return [{ method: payment.method, amount: total }];
}

export function checkBillable(order: StubServiceOrder): void {
  if (order.saleId !== null) throw new HttpError(409, ALREADY_BILLED_MESSAGE);
  if (order.status !== "pronta" && order.status !== "entregue") throw new HttpError(409, NOT_BILLABLE_MESSAGE);
  const loose = looseLineMessage(order);
  if (loose !== null) throw invalid(loose);
}

export function saleOfOrder(ctx: RequestOf<State>, order: StubServiceOrder, payments: { method: string; amount: number }[], now: number): StubSale {
  const id = randomUUID();
  const realised = order.items.filter(isRealizedLine).sort((a, b) => a.position - b.position);
  const { laborTotal, partsTotal, total } = realisedTotals(order);
  const subtotal = (laborTotal * 100 + partsTotal * 100) / 100;
  return {
    ...NO_NFCE,
    id,
    storeId: order.storeId,
    date: new Date(now).toISOString(),
    customerId: order.customerId,
    items: realised.map((line, index) => ({
      id: `${id}-${index + 1}`,
      saleId: id,
      productId: line.productId ?? "",
      productName: line.description,
      quantity: line.quantity,
      unitPrice: line.unitPrice,
      itemId: null,
      // A part's cost as it left the stock; labour has no cost of its own.
      unitCost: line.unitCost,
    })),
    subtotal: Math.round(subtotal * 100) / 100,
    discount: Math.round((subtotal - total) * 100) / 100,
    total,
    payments,
    paymentMethod: payments[0]!.method,
    // An order is labour: no NFC-e is asked for its sale.
    status: "autorizada",
    operator: ctx.user?.name ?? "",
    sellerUserId: ctx.user?.id ?? null,
    // Paid at the till like any sale: the cash register's closing counts it.
    cashRegisterSessionId: cashSessionOfSale(ctx),
    tookStock: false,
    rejectionReason: null,
  };
}
