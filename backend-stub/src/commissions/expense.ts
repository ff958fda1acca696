// A commission payment is a paid expense of the finance, booked by finance's own entry code in the
// category "Comissões de vendedores" and settled on the payment's day: the balance, the month's
// outflows and the expenses by category move with it. A store whose chart of accounts lacks the category gets it, under its
// expense group (made when the store has none).

import { HttpError } from "../errors.js";
import { refuseClosedMonth } from "../finance/closed-months.js";
import { createEntry } from "../finance/entries.js";
import type { StoreFinance } from "../finance/figures.js";
import type { StubFinanceCategory } from "../finance/records.js";
import { newId } from "../fields.js";
import { COMMISSION_EXPENSE_CATEGORY } from "./records.js";
import type { RequestOf } from "../request.js";
import type { Customer } from "../records.js";
import type { PurchasingState } from "../purchases/records.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { customers: Customer[]; purchasing: PurchasingState };

const EXPENSE_GROUP = "Despesas";

const beforeStartMessage = (start: string) =>
  `A data do pagamento não pode ser antes do início do Financeiro (${start.slice(8, 10)}/${start.slice(5, 7)}/${start.slice(0, 4)}).`;

function commissionCategory(store: StoreFinance): StubFinanceCategory {
  const mine = store.finance.categories.filter((category) => category.storeId === store.storeId && category.direction === "out");
  const found = mine.find((category) => category.parentId !== null && category.active && category.name === COMMISSION_EXPENSE_CATEGORY);
  if (found) return found;
  let group = mine.find((category) => category.parentId === null && category.active);
  if (!group) {
    group = { id: newId("cat"), storeId: store.storeId, name: EXPENSE_GROUP, direction: "out", parentId: null, active: true };
    store.finance.categories.push(group);
  }
  const created: StubFinanceCategory = { id: newId("cat"), storeId: store.storeId, name: COMMISSION_EXPENSE_CATEGORY, direction: "out", parentId: group.id, active: true };
  store.finance.categories.push(created);
  return created;
}

export interface CommissionExpense {
  sellerName: string;
  cashAccountId: string;
  amountCents: number;
  paidAt: string;
}

/** Books the paid expense and answers its title's id. */
export function bookCommissionExpense(ctx: RequestOf<State>, store: StoreFinance, expense: CommissionExpense): string {
  // The money leaves on the payment's day, so a closed month holds it back like any settlement, and
  // a day before the finance's start would book money that no balance ever counts.
  refuseClosedMonth(store, expense.paidAt);
  if (expense.paidAt < store.setup.financeStartedAt) throw new HttpError(422, beforeStartMessage(store.setup.financeStartedAt));
  const body = {
    direction: "out",
    amount: expense.amountCents / 100,
    date: expense.paidAt,
    categoryId: commissionCategory(store).id,
    description: `Comissão de ${expense.sellerName}`,
    partyType: "none",
    paidNow: true,
    cashAccountId: expense.cashAccountId,
  };
  const reply = createEntry(ctx, store, body);
  return (reply.body as { id: string }).id;
}
