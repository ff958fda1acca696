// The store's staff, as the selection lists (sellers, operators) read them.

import type { RouteDefinition } from "../context.js";
import { json } from "../reply.js";
import type { Role, StubUser } from "../state.js";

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

export const userRoutes: RouteDefinition[] = [
  {
    method: "GET",
    path: "/users",
    handler: (ctx) => json(ctx.state.users.filter((user) => user.storeId === ctx.store?.id).map(toStaffMember)),
  },
];
