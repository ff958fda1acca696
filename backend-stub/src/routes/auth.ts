// Session endpoints: sign-in, refresh, sign-out, the signed-in user and the password links.

import { randomBytes } from "node:crypto";
import type { RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { json, noContent } from "../reply.js";
import { toSessionUser, type StubState } from "../state.js";
import type { StubStore, StubUser } from "../records.js";

const UNKNOWN_STORE_MESSAGE = "Loja não encontrada ou desativada.";
const WRONG_CREDENTIALS_MESSAGE = "Email ou senha incorretos.";
export const UNKNOWN_DEVICE_MESSAGE = "Este computador não está mais autorizado. Entre de novo para registrá-lo.";
const INVALID_RESET_TOKEN_MESSAGE = "Link inválido ou expirado.";
const WEAK_PASSWORD_MESSAGE = "A senha precisa de 8 caracteres, uma letra maiúscula, um número e um caractere especial.";
const WRONG_CURRENT_PASSWORD_MESSAGE = "Senha atual incorreta.";
const EMAIL_TAKEN_MESSAGE = "Este email já está em uso.";
export const DEVICE_CREDENTIAL_HEADER = "x-device-credential";
const PASSWORD_RESET_TTL_MS = 60 * 60 * 1000;

type Body = Record<string, unknown>;

function bodyOf(ctx: RequestContext): Body {
  return typeof ctx.body === "object" && ctx.body !== null ? (ctx.body as Body) : {};
}

function requiredText(body: Body, field: string, message: string): string {
  const value = body[field];
  if (typeof value !== "string" || value === "") throw new HttpError(400, message);
  return value;
}

function optionalText(body: Body, field: string): string | undefined {
  const value = body[field];
  return typeof value === "string" && value !== "" ? value : undefined;
}

function userByEmail(state: StubState, email: string): StubUser | undefined {
  const wanted = email.trim().toLowerCase();
  return state.users.find((user) => user.email.toLowerCase() === wanted);
}

// The same four rules the interface checks, so that a page skipping them still gets refused.
function isStrongPassword(password: string): boolean {
  return password.length >= 8 && /[A-Z]/.test(password) && /[0-9]/.test(password) && /[^A-Za-z0-9]/.test(password);
}

function storeBySlug(state: StubState, slug: string): StubStore {
  const store = state.stores.find((candidate) => candidate.slug === slug.trim().toLowerCase());
  if (!store || store.active === false) throw new HttpError(400, UNKNOWN_STORE_MESSAGE);
  return store;
}

// Store first (400), then the credentials (401), then the device (403): a wrong password never
// tells whether this computer is still known.
function login(ctx: RequestContext) {
  const body = bodyOf(ctx);
  const email = requiredText(body, "email", "Informe o email.");
  const password = requiredText(body, "password", "Informe a senha.");
  const slug = optionalText(body, "slug");
  const deviceCredential = optionalText(body, "deviceCredential");

  const store = slug === undefined ? undefined : storeBySlug(ctx.state, slug);
  const user = userByEmail(ctx.state, email);
  if (!user || !user.active || user.password !== password) throw new HttpError(401, WRONG_CREDENTIALS_MESSAGE);
  if (store && user.storeId !== store.id) throw new HttpError(401, WRONG_CREDENTIALS_MESSAGE);
  if (deviceCredential !== undefined) {
    const device = ctx.state.deviceCredentials.get(deviceCredential);
    if (!device || device.storeId !== user.storeId) throw new HttpError(403, UNKNOWN_DEVICE_MESSAGE);
  }
  user.lastActivity = new Date().toISOString();
  return json(ctx.sessions.issue(user));
}

// The answer is the same whether the e-mail is known or not, so that nobody can probe for accounts.
function forgotPassword(ctx: RequestContext) {
  const email = requiredText(bodyOf(ctx), "email", "Informe o email.");
  const user = userByEmail(ctx.state, email);
  if (user && user.active) {
    const token = `pr_${randomBytes(18).toString("base64url")}`;
    ctx.state.passwordResets.set(token, { userId: user.id, expiresAt: Date.now() + PASSWORD_RESET_TTL_MS, used: false });
    ctx.state.outbox.push({ to: user.email, kind: "password-reset", token });
  }
  return noContent();
}

function resetPassword(ctx: RequestContext) {
  const body = bodyOf(ctx);
  const token = requiredText(body, "token", INVALID_RESET_TOKEN_MESSAGE);
  const password = requiredText(body, "password", "Informe a nova senha.");
  const grant = ctx.state.passwordResets.get(token);
  const user = grant && ctx.state.users.find((candidate) => candidate.id === grant.userId);
  if (!grant || grant.used || grant.expiresAt <= Date.now() || !user) throw new HttpError(400, INVALID_RESET_TOKEN_MESSAGE);
  if (!isStrongPassword(password)) throw new HttpError(422, WEAK_PASSWORD_MESSAGE);
  grant.used = true;
  user.password = password;
  return noContent();
}

function updateMe(ctx: RequestContext) {
  const user = ctx.user!;
  const body = bodyOf(ctx);
  const name = optionalText(body, "name");
  const email = optionalText(body, "email");
  const currentPassword = optionalText(body, "currentPassword");
  const newPassword = optionalText(body, "newPassword");
  if (newPassword !== undefined) {
    if (currentPassword !== user.password) throw new HttpError(400, WRONG_CURRENT_PASSWORD_MESSAGE);
    if (!isStrongPassword(newPassword)) throw new HttpError(422, WEAK_PASSWORD_MESSAGE);
  }
  if (email !== undefined) {
    const holder = userByEmail(ctx.state, email);
    if (holder && holder.id !== user.id) throw new HttpError(409, EMAIL_TAKEN_MESSAGE);
    user.email = email.trim();
  }
  if (name !== undefined) user.name = name.trim();
  if (newPassword !== undefined) user.password = newPassword;
  return json(toSessionUser(ctx.state, user));
}

// Sign-out answers 204 whatever it is given: the interface has already forgotten the session.
function logout(ctx: RequestContext) {
  const refreshToken = optionalText(bodyOf(ctx), "refreshToken");
  const grant = refreshToken === undefined ? undefined : ctx.state.refreshTokens.get(refreshToken);
  if (grant && grant.status === "active") grant.status = "revoked";
  return noContent();
}

function refreshTokenOf(body: unknown): string {
  const value = typeof body === "object" && body !== null ? (body as Record<string, unknown>).refreshToken : undefined;
  if (typeof value !== "string" || value === "") throw new HttpError(400, "Informe o refreshToken.");
  return value;
}

export const authRoutes: RouteDefinition[] = [
  // Sessions and users only: no product, unit or customer changes.
  { method: "POST", path: "/auth/login", public: true, saysWhatItTouches: true, handler: login },
  {
    method: "POST",
    path: "/auth/refresh",
    public: true,
    saysWhatItTouches: true,
    handler: (ctx) => json(ctx.sessions.rotate(refreshTokenOf(ctx.body))),
  },
  { method: "POST", path: "/auth/logout", public: true, saysWhatItTouches: true, handler: logout },
  { method: "POST", path: "/auth/forgot-password", public: true, handler: forgotPassword },
  { method: "POST", path: "/auth/reset-password", public: true, handler: resetPassword },
  // Not bound to a store: a user without one (an administrator between stores) may still ask who they are.
  { method: "GET", path: "/auth/me", storeScoped: false, handler: (ctx) => json(toSessionUser(ctx.state, ctx.user!)) },
  { method: "PATCH", path: "/auth/me", storeScoped: false, handler: updateMe },
];
