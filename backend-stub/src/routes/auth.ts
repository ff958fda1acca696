// Session endpoints. Only the refresh belongs here so far; sign-in, /auth/me and sign-out come
// with the sign-in feature.

import type { RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { json } from "../reply.js";

function refreshTokenOf(body: unknown): string {
  const value = typeof body === "object" && body !== null ? (body as Record<string, unknown>).refreshToken : undefined;
  if (typeof value !== "string" || value === "") throw new HttpError(400, "Informe o refreshToken.");
  return value;
}

export const authRoutes: RouteDefinition[] = [
  {
    method: "POST",
    path: "/auth/refresh",
    public: true,
    handler: (ctx) => json(ctx.sessions.rotate(refreshTokenOf(ctx.body))),
  },
];
