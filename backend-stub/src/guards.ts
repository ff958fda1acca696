// Role and permission checks, refused with 403 the way the real server refuses them.
// Admins and managers hold every permission; a cashier holds only the switches that the store has
// turned on, and a key that the store does not list at all is refused.

import type { RequestCheck, RequestOf } from "./request.js";
import { HttpError } from "./errors.js";
import { NOT_AUTHENTICATED_MESSAGE } from "./session-messages.js";
import type { Role, StubStore, StubUser } from "./records.js";

export const ROLE_REFUSED_MESSAGE = "Seu perfil não tem acesso a esta função.";
export const PERMISSION_REFUSED_MESSAGE = "Você não tem permissão para esta ação.";

function signedInUser(ctx: RequestOf<unknown>): StubUser {
  if (!ctx.user) throw new HttpError(401, NOT_AUTHENTICATED_MESSAGE);
  return ctx.user;
}

export function requireRole(...roles: Role[]): RequestCheck {
  if (roles.length === 0) throw new Error("requireRole needs at least one role");
  return (ctx) => {
    if (!roles.includes(signedInUser(ctx).role)) throw new HttpError(403, ROLE_REFUSED_MESSAGE);
  };
}

export function hasPermission(user: StubUser, store: StubStore | null, permissionKey: string): boolean {
  if (user.role === "admin" || user.role === "manager") return true;
  return store?.permissions.find((setting) => setting.permissionKey === permissionKey)?.enabled === true;
}

export function requirePermission(permissionKey: string): RequestCheck {
  return (ctx) => {
    if (!hasPermission(signedInUser(ctx), ctx.store, permissionKey)) throw new HttpError(403, PERMISSION_REFUSED_MESSAGE);
  };
}
