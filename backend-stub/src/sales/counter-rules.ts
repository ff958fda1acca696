// What the server enforces for a sale taken at the counter: a store that sells only with an open
// cash register refuses the sale while none is open, and no one gives more discount than the
// seller's limit unless they are an administrator or a manager.

import { HttpError } from "../errors.js";
import { currentSession, sessionForNewSale } from "../cash-register/sessions.js";
import type { StubUser } from "../records.js";
import type { SaleCheck } from "./sale-check.js";
import type { CatalogueState } from "../catalogue/records.js";
import type { RequestOf } from "../request.js";
import type { CashSessionRecord } from "../cash-register/records.js";
import { noteTouched } from "../state-writes.js";

/** The part of the stand-in's state this module reads and writes. */
type State = { users: StubUser[]; catalogue: CatalogueState; cashSessions: CashSessionRecord[] };

const signedIn = (ctx: RequestOf<State>): StubUser => ctx.user as StubUser;
const cents = (amount: number) => Math.round(amount * 100);

const unitPerLineMessage = (n: number, name: string) => `Item ${n}: ${name} é vendido por unidade: uma linha por unidade, com a unidade escolhida.`;

function discountLimitMessage(limit: number, name: string): string {
  return `Desconto acima do limite de ${limit.toLocaleString("pt-BR")}% de ${name}.`;
}

export const COUNTER_SALE_CHECKS: SaleCheck[] = [
  // A product counted by unit is sold one unit per line, the line naming its unit: stock that left
  // without its unit would leave the unit on sale.
  (_ctx, input) => {
    input.items.forEach((line, index) => {
      if (line.product.type !== "product" || line.product.trackingType !== "serialized") return;
      if (line.itemId === null || line.quantity !== 1) throw new HttpError(422, unitPerLineMessage(index + 1, line.product.name));
    });
  },
  // A serialized unit is sold once: it must be this product's and still available.
  (ctx, input) => {
    input.items.forEach((line, index) => {
      if (line.itemId === null) return;
      const unit = ctx.state.catalogue.items.find((item) => item.id === line.itemId && item.storeId === ctx.store?.id);
      if (!unit || unit.productId !== line.product.id) throw new HttpError(422, `Item ${index + 1}: unidade não encontrada.`);
      if (unit.status !== "available") throw new HttpError(409, `Item ${index + 1}: esta unidade já foi vendida.`);
    });
  },
  (ctx) => {
    if (ctx.store) sessionForNewSale(ctx.state, ctx.store, signedIn(ctx));
  },
  (ctx, input) => refuseDiscountOverSellerLimit(ctx, input.sellerUserId ?? signedIn(ctx).id, input.discount, input.subtotal),
];

/** Quotes are held to the same limit as the counter's sales. */
export function refuseDiscountOverSellerLimit(ctx: RequestOf<State>, sellerId: string, discount: number, subtotal: number): void {
  const user = signedIn(ctx);
  if (discount <= 0 || user.role === "admin" || user.role === "manager") return;
  const seller = ctx.state.users.find((candidate) => candidate.id === sellerId);
  const limit = seller?.maxDiscountPercent;
  if (!seller || limit === null || limit === undefined) return;
  // Whole centavos against hundredths of a percent: exactly the limit is allowed.
  if (10000 * cents(discount) > cents(subtotal) * Math.round(100 * limit)) {
    throw new HttpError(403, discountLimitMessage(limit, seller.name));
  }
}

export function cashSessionOfSale(ctx: RequestOf<State>): string | null {
  if (!ctx.store || !ctx.user) return null;
  return currentSession(ctx.state, ctx.store, ctx.user)?.id ?? null;
}

export function markUnitsSold(ctx: RequestOf<State>, itemIds: readonly (string | null)[]): void {
  for (const itemId of itemIds) {
    const unit = itemId === null ? undefined : ctx.state.catalogue.items.find((item) => item.id === itemId);
    if (!unit) continue;
    unit.status = "sold";
    noteTouched(ctx.state, "productItems", unit.id);
  }
}
