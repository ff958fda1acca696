// The billing tab's reminder settings and monthly charges. The store manager's, with "billing".
// Creating a charge and running one honour an Idempotency-Key: a retry after a lost answer gets
// the first answer and nothing is created or billed twice.

import type { RequestContext, RouteDefinition } from "../context.js";
import { HttpError } from "../errors.js";
import { idempotent } from "../idempotency.js";
import { json } from "../reply.js";
import { requireAccount } from "../billing/rules.js";
import { DEFAULT_REMINDERS } from "../billing/subscription-records.js";
import { findSubscription, readSubscriptionFields, runSubscription, storeSubscriptions, subscriptionPreview, toSubscriptionAnswer } from "../billing/subscriptions.js";
import { staff } from "./billing.js";
import { bodyOf, newId } from "../fields.js";

const REMINDER_MESSAGES = {
  before: "Dias antes do vencimento: de 0 a 30.",
  after: "Dias depois do vencimento: de 0 a 30.",
  notify: "Campo notifyIssuer inválido.",
  emails: "E-mails do aviso da loja: separe por vírgula endereços válidos.",
} as const;

const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
const MAX_EMAILS_TEXT = 500;

// Without addresses of its own, the store's notice goes to its managers and the company e-mail.
function defaultIssuerEmails(ctx: RequestContext): string[] {
  const managers = ctx.state.users.filter((user) => user.storeId === ctx.store?.id && user.active && (user.role === "admin" || user.role === "manager")).map((user) => user.email);
  const company = ctx.store?.company?.email;
  return [...new Set([...managers, ...(typeof company === "string" && company !== "" ? [company] : [])])];
}

function remindersAnswer(ctx: RequestContext) {
  const stored = ctx.state.billing.setup.reminders.get(ctx.store!.id) ?? DEFAULT_REMINDERS;
  return { ...stored, defaultIssuerEmails: defaultIssuerEmails(ctx) };
}

const dayCount = (value: unknown) => typeof value === "number" && Number.isInteger(value) && value >= 0 && value <= 30;

function saveReminders(ctx: RequestContext) {
  const body = bodyOf(ctx);
  if (!dayCount(body.reminderDaysBefore)) throw new HttpError(422, REMINDER_MESSAGES.before);
  if (body.overdueNoticeDays !== null && !dayCount(body.overdueNoticeDays)) throw new HttpError(422, REMINDER_MESSAGES.after);
  if (typeof body.notifyIssuer !== "boolean") throw new HttpError(422, REMINDER_MESSAGES.notify);
  let issuerEmails: string | null = null;
  if (body.issuerEmails !== null) {
    if (typeof body.issuerEmails !== "string" || body.issuerEmails.length > MAX_EMAILS_TEXT) throw new HttpError(422, REMINDER_MESSAGES.emails);
    const parts = body.issuerEmails.split(",").map((part) => part.trim()).filter((part) => part !== "");
    if (parts.some((part) => !EMAIL.test(part))) throw new HttpError(422, REMINDER_MESSAGES.emails);
    issuerEmails = parts.length === 0 ? null : parts.join(", ");
  }
  ctx.state.billing.setup.reminders.set(ctx.store!.id, {
    reminderDaysBefore: body.reminderDaysBefore as number,
    overdueNoticeDays: body.overdueNoticeDays as number | null,
    notifyIssuer: body.notifyIssuer,
    issuerEmails,
  });
  return json(remindersAnswer(ctx));
}

function createSubscription(ctx: RequestContext) {
  requireAccount(ctx);
  const fields = readSubscriptionFields(ctx, bodyOf(ctx), null);
  const subscription = { id: newId("sub"), storeId: ctx.store!.id, ...fields, lastRun: null };
  ctx.state.billing.setup.subscriptions.push(subscription);
  return json(toSubscriptionAnswer(ctx, subscription), 201);
}

function updateSubscription(ctx: RequestContext) {
  const subscription = findSubscription(ctx, ctx.params.id);
  Object.assign(subscription, readSubscriptionFields(ctx, bodyOf(ctx), subscription));
  return json(toSubscriptionAnswer(ctx, subscription));
}

export const billingSubscriptionRoutes: RouteDefinition[] = [
  { method: "GET", path: "/billing/account/reminders", guards: staff, handler: (ctx) => json(remindersAnswer(ctx)) },
  { method: "PATCH", path: "/billing/account/reminders", guards: staff, handler: saveReminders },
  { method: "GET", path: "/billing/subscriptions", guards: staff, handler: (ctx) => json(storeSubscriptions(ctx).map((each) => toSubscriptionAnswer(ctx, each))) },
  { method: "POST", path: "/billing/subscriptions", guards: staff, handler: idempotent(createSubscription) },
  { method: "PATCH", path: "/billing/subscriptions/:id", guards: staff, handler: updateSubscription },
  { method: "GET", path: "/billing/subscriptions/:id/preview", guards: staff, handler: (ctx) => json(subscriptionPreview(ctx, findSubscription(ctx, ctx.params.id))) },
  {
    method: "POST",
    path: "/billing/subscriptions/:id/run",
    guards: staff,
    handler: idempotent((ctx) => {
      const { status, message } = runSubscription(ctx, findSubscription(ctx, ctx.params.id));
      return json({ status, message });
    }),
  },
];
