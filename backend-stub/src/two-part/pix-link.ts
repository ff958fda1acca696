// The customer's page of a Pix charge: the title's installments with their copy-and-paste codes,
// open until the store records the receipt in finance.

import { reais } from "../billing/records.js";
import type { Customer, StubStore } from "../records.js";
import type { FinanceState } from "../finance/records.js";
import type { TwoPartState } from "./records.js";
import type { RequestOf } from "../request.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { stores: StubStore[]; customers: Customer[]; finance: FinanceState; twoPart: TwoPartState };

export function pixShareLink(ctx: RequestOf<State>, token: string | undefined) {
  const share = ctx.state.twoPart.pixShares.find((candidate) => candidate.token === token);
  const title = share && ctx.state.finance.titles.find((candidate) => candidate.id === share.titleId && candidate.storeId === share.storeId);
  if (!share || !title) return null;
  const store = ctx.state.stores.find((candidate) => candidate.id === share.storeId);
  return {
    kind: "pix",
    customerName: ctx.state.customers.find((customer) => customer.id === title.customerId)?.name ?? null,
    store: { name: store?.name ?? "", logoUrl: null },
    description: title.description,
    items: share.items.map((item) => {
      const installment = title.installments.find((candidate) => candidate.id === item.installmentId);
      const status = installment?.status === "paga" ? "liquidado" : installment?.status === "cancelada" ? "baixado" : "registrado";
      return { number: item.number, amount: reais(item.amountCents), dueDate: item.dueDate, status, linhaDigitavel: null, pixCopiaECola: status === "registrado" ? item.code : null };
    }),
    hasPdf: false,
  };
}
