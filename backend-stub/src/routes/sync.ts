// Synchronisation of computers that sell offline: the push of their outbox, the pull of the
// store's copy, and the issues a person has to look at.

import type { RequestContext, RouteDefinition } from "../context.js";
import { booleanParam } from "../query-params.js";
import { HttpError } from "../errors.js";
import { requireRole } from "../guards.js";
import { paginate } from "../paging.js";
import { json } from "../reply.js";
import { deviceOf } from "./devices.js";
import { applyCommand, type PushedCommand } from "./sync-commands.js";
import { pullPage, SYNC_COLLECTIONS, type SyncCollection } from "./sync-changes.js";
import { onlineSaleUnder } from "./sync-online-sales.js";

const MAX_PUSH_COMMANDS = 50;
const TOO_MANY_COMMANDS_MESSAGE = `Envie no máximo ${MAX_PUSH_COMMANDS} registros por vez.`;
const INVALID_COMMANDS_MESSAGE = "Envie a lista de registros em commands.";
const UNKNOWN_COLLECTION_MESSAGE = "Coleção de sincronização desconhecida.";
const INVALID_CURSOR_MESSAGE = "Cursor de sincronização inválido.";
const ISSUE_NOT_FOUND_MESSAGE = "Ocorrência não encontrada.";

function commandsOf(body: unknown): PushedCommand[] {
  const commands = typeof body === "object" && body !== null ? (body as { commands?: unknown }).commands : undefined;
  if (!Array.isArray(commands)) throw new HttpError(400, INVALID_COMMANDS_MESSAGE);
  if (commands.length > MAX_PUSH_COMMANDS) throw new HttpError(400, TOO_MANY_COMMANDS_MESSAGE);
  return commands.map((command) => {
    if (typeof command !== "object" || command === null || typeof (command as PushedCommand).id !== "string" || (command as PushedCommand).id === "") {
      throw new HttpError(400, INVALID_COMMANDS_MESSAGE);
    }
    return command as PushedCommand;
  });
}

// Idempotent by command id: a repeated command answers "duplicate" with its first verdict; so does
// a sale already recorded online under its id as the Idempotency-Key.
// Accepted commands are applied before the answer leaves. Once one command cannot be applied now
// ("retry"), the rest of the batch answers "retry" too, so nothing is applied out of order.
function push(ctx: RequestContext) {
  const device = deviceOf(ctx);
  const commands = commandsOf(ctx.body);
  const { sync } = ctx.state;
  let retrying = false;
  const results = commands.map((command) => {
    const earlier = sync.verdicts.get(command.id);
    if (earlier) return { id: command.id, status: "duplicate", result: earlier.result, flags: earlier.flags, reason: earlier.reason };
    if (!retrying && sync.retryOnce.delete(command.id)) retrying = true;
    const online = command.type === "sale.create" ? onlineSaleUnder(ctx.state, device.storeId, String(command.payload?.id ?? "")) : null;
    if (online === "in-progress") retrying = true;
    if (retrying) return { id: command.id, status: "retry" };
    if (online !== null && online !== "in-progress") {
      const verdict = { status: "accepted" as const, result: { saleId: online.saleId }, flags: [], reason: null };
      sync.verdicts.set(command.id, verdict);
      return { id: command.id, status: "duplicate", result: verdict.result };
    }
    const verdict = applyCommand(ctx.state, device, command);
    sync.verdicts.set(command.id, verdict);
    return { id: command.id, ...verdict };
  });
  return json({ results });
}

function cursorOf(raw: string | null): number | null {
  if (raw === null || raw === "") return null;
  if (!/^\d+$/.test(raw)) throw new HttpError(400, INVALID_CURSOR_MESSAGE);
  return Number(raw);
}

function pull(ctx: RequestContext) {
  const device = deviceOf(ctx);
  const collection = ctx.query.get("collection") as SyncCollection | null;
  if (collection === null || !SYNC_COLLECTIONS.includes(collection)) throw new HttpError(400, UNKNOWN_COLLECTION_MESSAGE);
  return json(pullPage(ctx.state, device.storeId, collection, cursorOf(ctx.query.get("cursor"))));
}

function storeIssues(ctx: RequestContext) {
  return ctx.state.sync.issues.filter((issue) => issue.storeId === ctx.store?.id);
}

function listIssues(ctx: RequestContext) {
  const resolved = booleanParam(ctx.query, "resolved") === true;
  const issues = storeIssues(ctx)
    .filter((issue) => (issue.resolvedAt !== null) === resolved)
    .sort((a, b) => b.occurredAt.localeCompare(a.occurredAt))
    .map(({ storeId: _storeId, ...issue }) => issue);
  return json(paginate(issues, ctx.query));
}

function resolveIssue(ctx: RequestContext) {
  const issue = storeIssues(ctx).find((candidate) => candidate.id === ctx.params.id);
  if (!issue) throw new HttpError(404, ISSUE_NOT_FOUND_MESSAGE);
  if (issue.resolvedAt === null) {
    issue.resolvedAt = new Date().toISOString();
    issue.resolvedByName = ctx.user!.name;
  }
  const { storeId: _storeId, ...answer } = issue;
  return json(answer);
}

const staff = [requireRole("admin", "manager")];

export const syncRoutes: RouteDefinition[] = [
  { method: "POST", path: "/sync/push", public: true, saysWhatItTouches: true, handler: push },
  { method: "GET", path: "/sync/pull", public: true, handler: pull },
  { method: "GET", path: "/sync/issues", guards: staff, handler: listIssues },
  { method: "POST", path: "/sync/issues/:id/resolve", guards: staff, handler: resolveIssue },
];
