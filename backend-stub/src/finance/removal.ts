// A title as the finance pages read it (its settlements) and its removal: a title that never had a
// settlement, boleto or charge is deleted without a trace; one with history is cancelled with a
// reason, its active settlements reversed first, dated today. A cancel is dated today, so it is
// refused while today's month is closed; a delete takes the title out of its own month, so it is
// refused while that month is closed.

import { HttpError } from "../errors.js";
import { shopToday } from "../shop-day.js";
import { json, noContent } from "../reply.js";
import { refuseClosedMonth } from "./closed-months.js";
import { bodyOf } from "../fields.js";
import type { StoreFinance } from "./figures.js";
import { reais } from "./money.js";
import type { StubFinanceTitle } from "./records.js";
import { activeSettlements, reasonOf, reverseBooked } from "./settlements.js";
import type { BillingState } from "../billing/records.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { billing: BillingState };

function titleOf(ctx: RequestOf<State>, store: StoreFinance): StubFinanceTitle {
  const title = store.finance.titles.find((candidate) => candidate.storeId === store.storeId && candidate.id === ctx.params.id);
  if (!title) throw new HttpError(404, "Lançamento não encontrado.");
  return title;
}

export function getTitle(ctx: RequestOf<State>, store: StoreFinance) {
  const title = titleOf(ctx, store);
  const settlements = store.finance.settlements
    .filter((settlement) => settlement.storeId === store.storeId && settlement.titleId === title.id)
    .map(({ id, kind, amountCents, settledAt, reversesId, reversalReason, parentSettlementId }) => ({ id, kind, amount: reais(amountCents), settledAt, reversesId, reversalReason, parentSettlementId }));
  return json({ id: title.id, direction: title.direction, description: title.description, settlements });
}

interface Removal {
  action: "delete" | "cancel";
  blockers: string[];
  /** Main settlements still counting, which cancelling reverses first. */
  reversals: number;
  /** Every instalment is cancelled: a page whose cancel got no answer reads this, not the blocker's text. */
  cancelled: boolean;
}

function removalOf(ctx: RequestOf<State>, store: StoreFinance, title: StubFinanceTitle): Removal {
  const settled = store.finance.settlements.some((settlement) => settlement.storeId === store.storeId && settlement.titleId === title.id);
  const charges = ctx.state.billing.charges.filter((charge) => charge.storeId === store.storeId && charge.titleId === title.id);
  const sent = ctx.state.billing.sendLogs.some((log) => log.storeId === store.storeId && log.titleId === title.id);
  const blockers: string[] = [];
  const cancelled = title.installments.every((installment) => installment.status === "cancelada");
  if (cancelled) blockers.push("Este lançamento já está cancelado.");
  if (charges.some((charge) => charge.status === "registrado")) blockers.push("Este lançamento tem boleto em aberto no banco. Cancele o boleto antes, para o cliente não pagar.");
  const reversals = activeSettlements(store, title.id).filter((settlement) => settlement.parentSettlementId === null).length;
  // A sale's receivable is the sale's record in finance: it is cancelled, never deleted, even before its card money lands.
  const history = settled || charges.length > 0 || sent || title.saleId !== undefined;
  return { action: history ? "cancel" : "delete", blockers, reversals, cancelled };
}

export function titleRemoval(ctx: RequestOf<State>, store: StoreFinance) {
  const title = titleOf(ctx, store);
  return json(removalOf(ctx, store, title));
}

export function deleteTitle(ctx: RequestOf<State>, store: StoreFinance) {
  const title = titleOf(ctx, store);
  const removal = removalOf(ctx, store, title);
  if (removal.blockers.length > 0) throw new HttpError(409, removal.blockers[0]!);
  if (removal.action === "cancel") throw new HttpError(409, "Este lançamento já teve baixa, boleto ou cobrança: cancele em vez de excluir.");
  refuseClosedMonth(store, title.date);
  store.finance.titles.splice(store.finance.titles.indexOf(title), 1);
  return noContent();
}

export function cancelTitle(ctx: RequestOf<State>, store: StoreFinance) {
  const title = titleOf(ctx, store);
  const removal = removalOf(ctx, store, title);
  if (removal.blockers.length > 0) throw new HttpError(409, removal.blockers[0]!);
  const reason = reasonOf(bodyOf(ctx).reason, "Escreva o motivo do cancelamento (pelo menos 3 letras).");
  const today = shopToday();
  refuseClosedMonth(store, today);
  for (const settlement of activeSettlements(store, title.id).filter((candidate) => candidate.parentSettlementId === null)) reverseBooked(store, settlement, reason);
  for (const installment of title.installments) {
    if (installment.status === "cancelada") continue;
    Object.assign(installment, { status: "cancelada", cancelReason: reason, cancelledOn: today });
  }
  return noContent();
}
