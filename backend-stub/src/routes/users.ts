// The store's staff: the users list of the settings page (StoreUser records), the selection
// lists (sellers, operators), and a manager's seller settings of a user.

import type { RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { requireRole } from "../guards.js";
import { json } from "../reply.js";
import type { Role, StubUser } from "../records.js";

export interface StaffMember {
  id: string;
  email: string;
  name: string;
  role: Role;
  active: boolean;
  isSeller: boolean;
  maxDiscountPercent: number | null;
}

export function toStaffMember(user: StubUser): StaffMember {
  return {
    id: user.id,
    email: user.email,
    name: user.name,
    role: user.role,
    active: user.active,
    isSeller: user.isSeller ?? true,
    maxDiscountPercent: user.maxDiscountPercent ?? null,
  };
}

const SELLER_FLAG_MESSAGE = "Informe se o usuário é vendedor.";
const COMMISSION_RANGE_MESSAGE = "A comissão deve ficar entre 0 e 100%.";
const DISCOUNT_LIMIT_RANGE_MESSAGE = "O limite de desconto deve ficar entre 0 e 100%.";

function isPercentOrNull(value: unknown): value is number | null {
  return value === null || (typeof value === "number" && Number.isFinite(value) && value >= 0 && value <= 100);
}

export const userRoutes: RouteDefinition[] = [
  {
    method: "GET",
    path: "/users",
    handler: (ctx) => json(ctx.state.users.filter((user) => user.storeId === ctx.store?.id).map(toStoreUser)),
  },
  {
    method: "GET",
    path: "/users/sellers",
    handler: (ctx) =>
      json(ctx.state.users.filter((user) => user.storeId === ctx.store?.id && user.active && (user.isSeller ?? true)).map(toStaffMember)),
  },
  {
    method: "PATCH",
    path: "/users/:userId/seller",
    guards: [requireRole("admin", "manager")],
    handler: (ctx) => {
      const user = ctx.state.users.find((candidate) => candidate.id === ctx.params.userId && candidate.storeId === ctx.store?.id);
      if (!user) throw new HttpError(404, "Usuário não encontrado.");
      const body = (ctx.body ?? {}) as { isSeller?: unknown; commissionPercent?: unknown; maxDiscountPercent?: unknown };
      if (typeof body.isSeller !== "boolean") throw new HttpError(422, SELLER_FLAG_MESSAGE);
      if (!isPercentOrNull(body.commissionPercent ?? null)) throw new HttpError(422, COMMISSION_RANGE_MESSAGE);
      if (!isPercentOrNull(body.maxDiscountPercent ?? null)) throw new HttpError(422, DISCOUNT_LIMIT_RANGE_MESSAGE);
      user.isSeller = body.isSeller;
      user.commissionPercent = (body.commissionPercent ?? null) as number | null;
      user.maxDiscountPercent = (body.maxDiscountPercent ?? null) as number | null;
      return json(toStoreUser(user));
    },
  },
];

// A user as the users list of the settings page describes one.
function toStoreUser(user: StubUser) {
  return {
    id: user.id,
    name: user.name,
    email: user.email,
    role: user.role,
    status: user.active ? "active" : "inactive",
    lastActivity: user.lastActivity ?? null,
    storeId: user.storeId,
    isSeller: user.isSeller ?? true,
    commissionPercent: user.commissionPercent ?? null,
    maxDiscountPercent: user.maxDiscountPercent ?? null,
  };
}
